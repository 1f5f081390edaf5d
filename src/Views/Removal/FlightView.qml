import QtQuick
import Tovrel

// One icon flying from its tile into the bin: it leaves where the tile's icon sat and arrives over
// the bin a tenth of its size and faded, in 0.7 s. It takes no input and is hidden from assistive
// technologies.
Item {
    id: view

    required property flight flight
    // The bin's frame in the workspace.
    property rect to
    // 0 at the tile, 1 over the bin.
    property real progress: 0
    // Flies as soon as it is made; false holds it at `progress`.
    property bool flies: true

    readonly property point start: Qt.point(flight.from.x + flight.from.width / 2, flight.from.y + 62)
    readonly property point end: Qt.point(to.x + to.width / 2, to.y + to.height / 2 - 10)

    width: 92
    height: 92
    x: start.x + (end.x - start.x) * progress - width / 2
    y: start.y + (end.y - start.y) * progress - height / 2
    scale: 1 - 0.9 * progress
    opacity: 1 - 0.7 * progress
    enabled: false
    Accessible.ignored: true

    // What the tile drew: a file's document icon, or the application's icon kept for the flight.
    Loader {
        anchors.fill: parent
        sourceComponent: view.flight.isFile ? documentIcon : keptIcon
    }

    Component {
        id: documentIcon
        Item {
            GlassFileIcon {
                anchors.centerIn: parent
                // The tile's 60 × 80 sheet sits in an 84-point picture; the flight's picture is 92.
                scale: 92 / 84
                path: view.flight.id
            }
        }
    }
    Component {
        id: keptIcon
        Image {
            source: view.flight.iconSource
            sourceSize: Qt.size(184, 184)
            smooth: true
            mipmap: true
            Accessible.ignored: true
        }
    }

    NumberAnimation on progress {
        running: view.flies
        from: 0
        to: 1
        duration: 700
        easing.type: Easing.BezierSpline
        easing.bezierCurve: [0.5, 0, 0.3, 1, 1, 1]
    }
}
