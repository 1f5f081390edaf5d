import QtQuick
import QtQuick.Shapes
import Tovrel

// The sheet of a drawn file icon, for a `width` × `height` box.
ShapePath {
    property real width
    property real height

    PathSvg {
        path: GlassFileIcons.documentPath(width, height)
    }
}
