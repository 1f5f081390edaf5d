import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tovrel

// A menu item that shows its action's shortcut after its title. Its action's text is escaped
// (Mnemonics) unless it marks a mnemonic on purpose.
GlassMenuItem {
    id: item

    readonly property string shortcutText: action && action.shortcut ? action.shortcut : ""

    Accessible.name: Mnemonics.shown(text)

    contentItem: RowLayout {
        spacing: 24

        Label {
            text: Mnemonics.shown(item.text)
            Layout.fillWidth: true
        }

        Label {
            text: item.shortcutText
            visible: text.length > 0
            opacity: 0.7
        }
    }
}
