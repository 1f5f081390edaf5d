import QtQuick
import QtQuick.Shapes
import Tovrel

// The folded flap over the cut corner of a drawn file icon, for a `width` × `height` box.
ShapePath {
    property real width
    property real height

    PathSvg {
        path: GlassFileIcons.foldPath(width, height)
    }
}
