import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// A message of the workspace at the window's top-right corner: its text, "Put back" while it can put
// something back, and the dismiss button when it cannot or reports a problem. Assistive technologies
// are told as it appears. A leaving message keeps what it showed.
Item {
    id: view

    // Given once, as the message appears.
    property toast toast

    // How far down the window the message reaches.
    readonly property real cardBottom: card.y + card.height
    // Under the pointer, or holding the focus while the keyboard is in use: it waits meanwhile.
    readonly property bool held: hover.hovered || (card.activeFocus && FocusOrigin.isKeyboard)

    signal putBackClicked
    signal dismissClicked

    onToastChanged: AccessibleAlert.send(card)

    FocusScope {
        id: card
        objectName: "message"
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 18
        anchors.rightMargin: 20
        width: row.implicitWidth + 20 + 6
        height: row.implicitHeight + 12
        Accessible.role: Accessible.AlertMessage
        Accessible.name: view.toast.text

        HoverHandler {
            id: hover
        }

        Shadow {
            anchors.fill: background
            source: background
            color: Qt.rgba(0, 0, 0, 0.4)
            radius: 18
            offsetY: 10
        }

        Rectangle {
            id: background
            anchors.fill: parent
            radius: 24
            color: DS.rgb(0x2B3340)
        }

        RowLayout {
            id: row
            x: 20
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            T.Label {
                objectName: "messageText"
                Layout.preferredWidth: Math.min(implicitWidth, 240)
                text: view.toast.text
                font: SystemStyle.font(14, Font.Medium)
                color: Glass.text
                wrapMode: Text.Wrap
                maximumLineCount: 5
                elide: Text.ElideRight
                textFormat: Text.PlainText
                Accessible.ignored: true
            }

            QuietButtonStyle {
                objectName: "putBackButton"
                visible: view.toast.offersPutBack
                AccessibleSubtree.withdrawn: !visible
                text: "Put back"
                ink: DS.rgb(0x8DBBFF)
                onClicked: view.putBackClicked()
            }

            QuietButtonStyle {
                objectName: "dismissButton"
                visible: view.toast.offersDismiss
                AccessibleSubtree.withdrawn: !visible
                symbol: "xmark"
                Accessible.name: "Dismiss"
                onClicked: view.dismissClicked()
            }
        }
    }
}
