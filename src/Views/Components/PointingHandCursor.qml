import QtQuick

// Shows the pointing hand over its parent; it takes no clicks, so they reach the parent itself.
HoverHandler {
    cursorShape: Qt.PointingHandCursor
}
