import QtQuick

// A page in the right-hand column of Junk and Speed: at its natural height (at most the column's),
// centred between the top margin and the dock.
Item {
    id: column

    property Component page
    readonly property Item item: loader.item

    Loader {
        id: loader
        width: column.width
        height: Math.min(item ? item.implicitHeight : 0, column.height)
        anchors.verticalCenter: parent.verticalCenter
        sourceComponent: column.page
    }
}
