import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The one primary action of a glass screen: a blue capsule.
T.Button {
    id: control

    property bool fullWidth: false
    // Return and Enter press this button while it is enabled and shown and no other button has the
    // focus (FocusedButtonKeys gives them to a focused button first).
    property bool isDefault: false

    readonly property color fill: enabled ? Glass.brightened(Glass.blue, 0.08 * hoverAmount) : Glass.track
    readonly property color ink: enabled ? Glass.brightened(Glass.onBlue, 0.08 * hoverAmount) : "#98a1b2"
    // 0 to 1 as the pointer enters an enabled button.
    property real hoverAmount: enabled && hovered ? 1 : 0

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: Math.max(50, implicitContentHeight + topPadding + bottomPadding)
    Layout.fillWidth: fullWidth
    leftPadding: 28
    rightPadding: 28
    hoverEnabled: true
    scale: down && !Motion.reduce ? 0.96 : 1

    Accessible.name: Mnemonics.shown(text)
    function accessiblePressAction() {
        AccessibleClick.click(control)
    }

    Behavior on hoverAmount {
        Ease {
            duration: 180
        }
    }
    Behavior on scale {
        enabled: !Motion.reduce
        GlassMove {}
    }

    contentItem: Text {
        text: Mnemonics.shown(control.text)
        font: SystemStyle.font(16, Font.DemiBold)
        color: control.ink
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        elide: Text.ElideRight
        Accessible.ignored: true
    }

    background: Item {
        Shadow {
            objectName: "shadow"
            anchors.fill: capsule
            source: capsule
            shown: control.enabled
            color: DS.withOpacity(Glass.blue, 0.28)
            radius: 14
            offsetY: 8
        }
        Rectangle {
            id: capsule
            anchors.fill: parent
            radius: height / 2
            color: control.fill
        }
        FocusRing {
            target: capsule
            shown: control.visualFocus
        }
    }

    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: control.isDefault && control.enabled && control.visible
        onActivated: control.clicked()
    }
}
