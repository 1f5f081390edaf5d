import QtQuick
import Tovrel

// The title over a group of choices in a menu: muted, and skipped by the keyboard. A menu item takes
// its own role once a screen reader connects, so the item leaves the tree to a heading laid over it.
GlassMenuItem {
    id: heading

    enabled: false
    font: SystemStyle.font(12, Font.DemiBold)
    palette.windowText: Glass.muted
    Accessible.ignored: true

    Item {
        anchors.fill: parent
        Accessible.role: Accessible.Heading
        Accessible.name: heading.text
    }
}
