import QtQuick
import Tovrel

// The row of section buttons at the bottom of the workspace. Each button keeps its frame in the
// workspace's frame store, Junk's as the "bin" that removed items fly into.
Item {
    id: dock

    required property WorkspaceController controller

    implicitWidth: row.implicitWidth + 24
    implicitHeight: row.implicitHeight + 18

    Accessible.role: Accessible.Grouping
    Accessible.name: "Tools"

    Shadow {
        anchors.fill: panel
        source: panel
        color: Qt.rgba(0, 0, 0, 0.4)
        radius: 24
        offsetY: 14
    }

    Rectangle {
        id: panel
        anchors.fill: parent
        radius: 28
        color: Glass.panel
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.08)
        Accessible.ignored: true
    }

    Row {
        id: row
        x: 12
        y: 8
        spacing: 4

        Repeater {
            model: dock.controller.dock.length

            DockButton {
                required property int index

                objectName: "dockButton_" + entry.section
                entry: dock.controller.dock[index]
                isCurrent: entry.section === dock.controller.section
                pulse: entry.section === "junk" && dock.controller.binPulse
                Tracked.key: entry.frameKey
                Tracked.store: dock.controller.frames
                onClicked: dock.controller.open(entry.section)
            }
        }
    }
}
