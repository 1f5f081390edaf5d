import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// A menu item that shows its action's shortcut after its title.
MenuItem {
    id: item

    readonly property string shortcutText: action && action.shortcut ? action.shortcut : ""

    Accessible.name: text

    contentItem: RowLayout {
        spacing: 24

        Label {
            text: item.text
            Layout.fillWidth: true
        }

        Label {
            text: item.shortcutText
            visible: text.length > 0
            opacity: 0.7
        }
    }
}
