import QtQuick
import Tovrel

// A symbol on a tinted rounded square; decorative, the row around it carries the meaning.
Item {
    id: badge

    property string systemImage
    property color color
    property real size
    property real cornerRadius

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Rectangle {
        anchors.fill: parent
        radius: badge.cornerRadius
        color: DS.withOpacity(badge.color, 0.14)
    }
    Symbol {
        anchors.centerIn: parent
        name: badge.systemImage
        size: Math.round(badge.size * 0.45)
        color: badge.color
    }
}
