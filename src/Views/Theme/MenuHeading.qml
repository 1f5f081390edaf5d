import QtQuick
import Tovrel

// The title over a group of choices in a menu: muted, and skipped by the keyboard.
GlassMenuItem {
    enabled: false
    font: SystemStyle.font(12, Font.DemiBold)
    palette.windowText: Glass.muted
    Accessible.role: Accessible.Heading
    Accessible.name: text
}
