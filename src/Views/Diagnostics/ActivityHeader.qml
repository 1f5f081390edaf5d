import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The page's title with the live-monitoring switch and Refresh, over a divider.
ColumnLayout {
    id: header

    property DiagnosticsViewModel viewModel
    property DiagnosticsViewState viewState

    spacing: 14

    RowLayout {
        Layout.fillWidth: true

        ColumnLayout {
            spacing: 4

            // Text, not a Label: a Label takes the role of its kind once a screen reader connects.
            Text {
                text: "All activity"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                font: Qt.font({
                    family: DS.fonts.pageTitle.family,
                    pixelSize: DS.fonts.pageTitle.pixelSize,
                    weight: DS.fonts.pageTitle.weight,
                    letterSpacing: -0.3
                })
                color: SystemStyle.primaryLabel
                textFormat: Text.PlainText
            }
            T.Label {
                text: "CPU, memory and thermal activity by process."
                font: SystemStyle.font(13, Font.Normal)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
        }
        Item {
            Layout.fillWidth: true
        }
        RowLayout {
            spacing: 10

            // A switch that shows the view model's flag; a tap flips the flag.
            T.Button {
                id: liveSwitch
                objectName: "liveSwitch"
                checkable: true
                checked: header.viewState.isLive
                text: Mnemonics.escaped(header.viewState.liveTitle)
                leftPadding: 12
                rightPadding: 12
                topPadding: 7
                bottomPadding: 7
                implicitWidth: implicitContentWidth + leftPadding + rightPadding
                implicitHeight: implicitContentHeight + topPadding + bottomPadding
                Accessible.name: Mnemonics.shown(text)
                function accessiblePressAction() {
                    AccessibleClick.click(liveSwitch)
                }
                function accessibleToggleAction() {
                    AccessibleClick.click(liveSwitch)
                }
                onClicked: header.viewModel.toggleLiveMonitoring()

                PointingHandCursor {}

                contentItem: RowLayout {
                    spacing: 7

                    Rectangle {
                        objectName: "liveDot"
                        Layout.preferredWidth: 7
                        Layout.preferredHeight: 7
                        radius: 3.5
                        color: header.viewState.liveDotColor
                    }
                    Text {
                        text: Mnemonics.shown(liveSwitch.text)
                        font: SystemStyle.font(12.5, Font.Medium)
                        color: SystemStyle.primaryLabel
                        textFormat: Text.PlainText
                        Accessible.ignored: true
                    }
                    Symbol {
                        objectName: "liveSymbol"
                        name: header.viewState.liveSymbol
                        size: 10
                        color: SystemStyle.secondaryLabel
                    }
                }

                background: Rectangle {
                    id: capsule
                    radius: height / 2
                    color: DS.colors.cardInset
                    border.width: 1
                    border.color: DS.colors.borderSubtle

                    FocusRing {
                        target: capsule
                        shown: liveSwitch.visualFocus
                    }
                }
            }
            // Each tap takes its own sample, then reloads the launch agents; never disabled.
            VarnelActionButtonStyle {
                objectName: "refreshButton"
                text: "Refresh"
                symbol: "arrow.clockwise"
                variant: VarnelActionButtonStyle.Primary
                onClicked: header.viewModel.startFullRefresh()
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: DS.colors.borderSubtle
        Accessible.ignored: true
    }
}
