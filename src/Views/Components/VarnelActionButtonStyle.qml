import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The button of the card pages, in four variants.
T.Button {
    id: control

    enum Variant {
        Primary,
        Secondary,
        Destructive,
        DestructiveTinted
    }

    property int variant: VarnelActionButtonStyle.Primary
    property bool fullWidth: false
    // Shown before the title.
    property string symbol

    // Ink, fill, pressed fill and border of each variant, in the order of Variant.
    readonly property var looks: [
        { ink: DS.colors.onAccent, fill: DS.colors.brandPrimary,
          pressedFill: DS.withOpacity(DS.colors.brandPrimary, 0.85),
          border: DS.withOpacity(DS.colors.brandPrimary, 0.6) },
        { ink: SystemStyle.primaryLabel, fill: DS.colors.buttonSecondaryFill,
          pressedFill: DS.withOpacity(DS.colors.buttonSecondaryFill, 0.75),
          border: DS.colors.borderSubtle },
        { ink: DS.colors.onAccent, fill: DS.colors.critical,
          pressedFill: DS.withOpacity(DS.colors.critical, 0.82),
          border: DS.withOpacity(DS.colors.critical, 0.6) },
        { ink: DS.colors.critical, fill: DS.withOpacity(DS.colors.critical, 0.16),
          pressedFill: DS.withOpacity(DS.colors.critical, 0.26),
          border: DS.withOpacity(DS.colors.critical, 0.35) }
    ]
    readonly property var look: looks[variant]

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    Layout.fillWidth: fullWidth
    leftPadding: 12
    rightPadding: 12
    topPadding: 7
    bottomPadding: 7
    hoverEnabled: true
    opacity: enabled ? 1 : 0.55
    scale: down && !Motion.reduce ? 0.985 : 1

    Accessible.name: Mnemonics.shown(text)
    function accessiblePressAction() {
        AccessibleClick.click(control)
    }

    Behavior on scale {
        enabled: !Motion.reduce
        Ease {
            duration: 120
        }
    }

    PointingHandCursor {}

    contentItem: Item {
        implicitWidth: label.implicitWidth
        implicitHeight: label.implicitHeight

        SymbolLabel {
            id: label
            anchors.centerIn: parent
            symbol: control.symbol
            text: Mnemonics.shown(control.text)
            font: SystemStyle.font(SystemStyle.calloutSize, Font.Medium)
            color: control.look.ink
        }
    }

    background: Rectangle {
        id: shape
        radius: 8
        color: control.down ? control.look.pressedFill : control.look.fill
        border.width: 1
        border.color: control.look.border

        FocusRing {
            target: shape
            shown: control.visualFocus
        }
    }
}
