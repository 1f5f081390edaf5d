import QtQuick
import Tovrel

// The keyboard-focus outline around a control's shape (its parent or a sibling).
Rectangle {
    property Item target
    property bool shown: false

    visible: shown
    anchors.fill: target
    anchors.margins: -3
    radius: target.radius + 3
    color: "transparent"
    border.width: 2
    border.color: DS.withOpacity(Glass.text, 0.7)
}
