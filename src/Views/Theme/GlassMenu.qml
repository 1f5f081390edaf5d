import QtQuick
import QtQuick.Controls.Basic as B
import Tovrel

// A menu of the glass screens: a rounded card in the glass colours with a soft shadow, whose items
// (GlassMenuItem, and Basic MenuSeparator) take their colours from its palette.
B.Menu {
    id: menu

    palette.window: Glass.panel
    // Items that cannot run are dimmed, as the desktop's menus do.
    palette.active.windowText: Glass.text
    palette.inactive.windowText: Glass.text
    palette.disabled.windowText: DS.withOpacity(Glass.text, 0.35)
    palette.dark: DS.withOpacity(Glass.text, 0.14)
    palette.mid: DS.withOpacity(Glass.text, 0.14)
    palette.light: Glass.selected
    palette.midlight: Glass.thumb
    palette.shadow: "black"
    palette.highlight: Glass.blue
    palette.highlightedText: Glass.onBlue

    topPadding: 6
    bottomPadding: 6
    margins: 8
    AccessiblePopup.name: Mnemonics.shown(title)
    overlap: 6
    delegate: GlassMenuItem {}

    // Basic's list, whose scroll indicator says nothing to assistive technologies that the items'
    // places do not.
    contentItem: ListView {
        // As wide as its widest item, so that no title runs into its shortcut.
        implicitWidth: {
            let widest = 0
            for (let at = 0; at < menu.count; ++at) {
                const item = menu.itemAt(at)
                if (item)
                    widest = Math.max(widest, item.implicitWidth)
            }
            return widest
        }
        implicitHeight: contentHeight
        model: menu.contentModel
        interactive: Window.window
                     ? contentHeight + menu.topPadding + menu.bottomPadding > Window.window.height
                     : false
        clip: true
        currentIndex: menu.currentIndex

        B.ScrollIndicator.vertical: B.ScrollIndicator {
            Accessible.ignored: true
        }
    }

    // The narrowest a menu is.
    background: Item {
        implicitWidth: 220
        implicitHeight: 40

        Shadow {
            anchors.fill: card
            source: card
            color: Qt.rgba(0, 0, 0, 0.35)
            radius: 16
            offsetY: 6
        }

        Rectangle {
            id: card
            anchors.fill: parent
            radius: 12
            color: menu.palette.window
            border.width: 1
            border.color: DS.withOpacity(Glass.text, 0.1)
        }
    }
}
