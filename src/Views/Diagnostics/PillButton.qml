import QtQuick
import QtQuick.Templates as T
import Tovrel

// The small text button of the boards and the process table: "Reveal" and "Quit".
T.Button {
    id: control

    property color ink: SystemStyle.primaryLabel
    property color fill: DS.colors.buttonSecondaryFill

    leftPadding: 7
    rightPadding: 7
    topPadding: 3
    bottomPadding: 3
    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    focusPolicy: Qt.StrongFocus
    Accessible.name: Mnemonics.shown(text)
    function accessiblePressAction() {
        AccessibleClick.click(control)
    }

    PointingHandCursor {}

    contentItem: Text {
        text: Mnemonics.shown(control.text)
        font: SystemStyle.font(11, Font.Medium)
        color: control.ink
        textFormat: Text.PlainText
        Accessible.ignored: true
    }
    background: Rectangle {
        id: shape
        radius: 5
        color: control.down ? DS.withOpacity(control.fill, 0.7) : control.fill
        FocusRing {
            target: shape
            shown: control.visualFocus
        }
    }
}
