import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The result of the last quit or removal, with "Dismiss", which clears it.
Rectangle {
    id: banner

    property DiagnosticsViewModel viewModel
    property DiagnosticsViewState viewState

    implicitHeight: row.implicitHeight + 22
    radius: 8
    color: DS.withOpacity(DS.colors.brandPrimary, 0.1)

    RowLayout {
        id: row
        anchors.fill: parent
        anchors.margins: 11
        spacing: 8

        Symbol {
            name: "info.circle.fill"
            size: SystemStyle.captionSize + 4
            color: DS.colors.brandPrimary
        }
        T.Label {
            objectName: "statusText"
            Layout.fillWidth: true
            text: banner.viewState.statusText
            font: SystemStyle.font(SystemStyle.captionSize, Font.Medium)
            color: SystemStyle.primaryLabel
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        T.Button {
            id: dismiss
            objectName: "dismissStatus"
            text: "Dismiss"
            Accessible.name: text
            function accessiblePressAction() {
                AccessibleClick.click(dismiss)
            }
            implicitWidth: implicitContentWidth
            implicitHeight: implicitContentHeight
            onClicked: banner.viewModel.statusBannerMessage = undefined

            PointingHandCursor {}

            contentItem: Text {
                text: dismiss.text
                font: SystemStyle.font(SystemStyle.captionSize, Font.Normal)
                color: DS.colors.brandPrimary
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
            background: Rectangle {
                id: linkShape
                radius: 3
                color: "transparent"

                FocusRing {
                    target: linkShape
                    shown: dismiss.visualFocus
                }
            }
        }
    }
}
