import QtQuick
import Tovrel

// A page in the right-hand column of Junk and Speed: at its natural height (at most the column's),
// centred between the top margin and the dock, and below `topClearance`, kept clear for the message.
Item {
    id: column

    property Component page
    property real topClearance: 0
    readonly property Item item: loader.item

    Loader {
        id: loader
        width: column.width
        height: Math.min(item ? item.implicitHeight : 0, column.height - column.topClearance)
        y: Math.max(column.topClearance, (column.height - height) / 2)
        sourceComponent: column.page
    }
}
