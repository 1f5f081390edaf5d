import QtQuick
import QtQuick.Templates as T
import Tovrel

// A secondary action of a glass screen: a capsule with a caller-chosen fill (clear by default) and ink.
// It has no disabled look of its own.
T.Button {
    id: control

    property color fill: "transparent"
    property color ink: Glass.muted
    // Shown before the title; a button may have a symbol, a title or both. One with a symbol alone
    // needs an Accessible.name.
    property string symbol

    // A clear button lights its ink while hovered; one with a visible fill keeps it.
    readonly property color shownInk: hovered && Qt.colorEqual(fill, "transparent") ? Glass.text : ink

    implicitWidth: Math.max(implicitHeight, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(36, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 14
    rightPadding: 14
    hoverEnabled: true
    opacity: down ? 0.7 : 1

    Accessible.name: Mnemonics.shown(text)
    function accessiblePressAction() {
        AccessibleClick.click(control)
    }

    contentItem: SymbolLabel {
        symbol: control.symbol
        text: Mnemonics.shown(control.text)
        font: SystemStyle.font(14, Font.Medium)
        color: control.shownInk

        Behavior on color {
            Ease {
                duration: 150
            }
        }
    }

    background: Rectangle {
        id: capsule
        radius: height / 2
        color: control.fill

        FocusRing {
            target: capsule
            shown: control.visualFocus
        }
    }
}
