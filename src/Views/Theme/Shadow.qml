import QtQuick
import Qt5Compat.GraphicalEffects as GE

// A drop shadow drawn behind `source`, which stays visible on its own. The effect is made only where
// the scene graph draws effects: with the software renderer the content shows without its shadow. The
// blurred picture is kept and made again only when the source or the shadow changes, not on every frame.
Loader {
    id: shadow

    property Item source
    property color color
    property real radius
    property int samples: Math.round(radius) * 2 + 1
    property real offsetX: 0
    property real offsetY: 0
    property bool shown: true

    visible: shown
    active: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown

    sourceComponent: GE.DropShadow {
        source: shadow.source
        color: shadow.color
        radius: shadow.radius
        samples: shadow.samples
        horizontalOffset: shadow.offsetX
        verticalOffset: shadow.offsetY
        transparentBorder: true
        cached: true
    }
}
