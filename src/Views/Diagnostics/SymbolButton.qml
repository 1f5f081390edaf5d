import QtQuick
import QtQuick.Templates as T
import Tovrel

// A borderless button showing a symbol, with its help text as tooltip and accessible description.
T.Button {
    id: control

    property string symbol
    property color ink: SystemStyle.secondaryLabel
    property string tooltip

    implicitWidth: 22
    implicitHeight: 22
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.name: Mnemonics.shown(text)
    Accessible.description: tooltip
    function accessiblePressAction() {
        AccessibleClick.click(control)
    }

    PointingHandCursor {}

    GlassToolTip {
        visible: control.hovered && control.tooltip !== ""
        text: control.tooltip
    }

    contentItem: Symbol {
        name: control.symbol
        size: 15
        color: control.down ? DS.withOpacity(control.ink, 0.6) : control.ink
    }
    background: Rectangle {
        id: shape
        radius: 5
        color: control.hovered ? DS.withOpacity("white", 0.06) : "transparent"
        FocusRing {
            target: shape
            shown: control.visualFocus
        }
    }
}
