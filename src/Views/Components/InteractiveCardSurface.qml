import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The rounded card of the card pages, with an optional accent edge and an optional tap action (the
// button's own `action`: an Action whose onTriggered runs on a tap). The content goes in a column
// inset by `padding` that takes the card's width; the accent edge sits before that inset. For
// assistive technologies a card with an action is a button, one without a group around its content;
// either is named by `text`.
T.AbstractButton {
    id: card

    // A colour for the accent bar at the leading edge; none when undefined.
    property var accentEdgeColor
    default property alias content: column.data

    readonly property bool hasAccentEdge: accentEdgeColor !== undefined && accentEdgeColor !== null
    // A card without action shows no hover look and takes no focus.
    readonly property bool isHovered: action !== null && hovered
    readonly property real accentEdgeInset: 8
    readonly property real accentEdgeWidth: 3.5
    // 0 to 1 as the hover look comes and goes.
    property real hoverAmount: isHovered ? 1 : 0

    implicitWidth: implicitContentWidth + leftPadding + rightPadding
    implicitHeight: implicitContentHeight + topPadding + bottomPadding
    padding: 16
    leftPadding: padding + (hasAccentEdge ? accentEdgeInset + accentEdgeWidth : 0)
    hoverEnabled: action !== null
    focusPolicy: action !== null ? Qt.StrongFocus : Qt.NoFocus

    // A control takes the role of its kind once a screen reader connects, so a card without action
    // leaves the tree to its content, which is the group.
    Accessible.role: Accessible.Button
    Accessible.name: Mnemonics.shown(text)
    Accessible.ignored: action === null
    function accessiblePressAction() {
        AccessibleClick.click(card)
    }

    Behavior on hoverAmount {
        enabled: !Motion.reduce
        Ease {
            duration: 160
        }
    }

    PointingHandCursor {
        enabled: card.action !== null
    }

    contentItem: ColumnLayout {
        id: column
        Accessible.role: Accessible.Grouping
        Accessible.name: Mnemonics.shown(card.text)
        Accessible.ignored: card.action !== null
    }

    background: Item {
        Shadow {
            anchors.fill: surface
            source: surface
            color: DS.colors.cardShadow
            radius: 2 + 3 * card.hoverAmount
            samples: 11
            offsetY: 1 + card.hoverAmount
        }
        Rectangle {
            id: surface
            objectName: "cardSurface"
            anchors.fill: parent
            radius: 16
            color: DS.colors.cardSurface
            border.width: 1
            border.color: DS.mixed(DS.colors.borderSubtle, DS.colors.borderHover, card.hoverAmount)
        }
        Rectangle {
            objectName: "accentEdge"
            visible: card.hasAccentEdge
            x: card.accentEdgeInset
            y: 12
            width: card.accentEdgeWidth
            height: Math.max(parent.height - 24, 0)
            radius: 2
            color: card.hasAccentEdge ? card.accentEdgeColor : "transparent"
        }
        FocusRing {
            target: surface
            shown: card.visualFocus
        }
    }
}
