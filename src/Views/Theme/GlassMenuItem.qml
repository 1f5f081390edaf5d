import QtQuick
import QtQuick.Controls.Basic as B
import Tovrel

// An item of a glass menu: its title with room for a check mark before it and a small chevron after
// it when it opens a submenu, on a rounded highlight inset from the menu's edge. Dimmed while disabled
// through the menu's palette.
B.MenuItem {
    id: item

    implicitHeight: Math.max(30, implicitContentHeight + topPadding + bottomPadding)
    leftPadding: 28
    rightPadding: subMenu ? 28 : 14
    topPadding: 5
    bottomPadding: 5
    font: SystemStyle.font(13, Font.Normal)
    Accessible.onPressAction: AccessibleClick.click(item)

    indicator: Symbol {
        x: 10
        y: (item.height - height) / 2
        visible: item.checked
        name: "checkmark"
        size: 13
        color: item.palette.windowText
    }

    arrow: Symbol {
        x: item.width - width - 10
        y: (item.height - height) / 2
        visible: item.subMenu !== null
        name: "chevron.right"
        size: 12
        color: item.palette.windowText
    }

    background: Rectangle {
        x: 4
        width: item.width - 8
        height: item.height
        radius: 7
        color: item.down ? item.palette.midlight : item.highlighted ? item.palette.light : "transparent"
    }
}
