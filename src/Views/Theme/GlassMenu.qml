import QtQuick
import QtQuick.Controls.Basic as B
import Tovrel

// A menu of the glass screens: the Basic style in the dark glass colours, which its items (Basic
// MenuItem, MenuSeparator, Menu) take from it.
B.Menu {
    palette.window: Glass.panel
    palette.windowText: Glass.text
    palette.dark: DS.withOpacity(Glass.text, 0.14)
    palette.mid: DS.withOpacity(Glass.text, 0.14)
    palette.light: Glass.selected
    palette.midlight: Glass.thumb
    palette.shadow: "black"
    palette.highlight: Glass.blue
    palette.highlightedText: Glass.onBlue
}
