import QtQuick
import QtQuick.Shapes
import Tovrel

// A drawn document icon, 60 × 80, whose symbol and colours follow the file type. Decorative: the
// tile around it carries the label.
Item {
    id: icon

    property string path

    readonly property glassFileIconStyle style: GlassFileIcons.style(path)

    implicitWidth: 60
    implicitHeight: 80
    Accessible.ignored: true

    Shape {
        anchors.fill: parent
        // Multisampled where the scene graph can, for smooth edges.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4

        DocumentShape {
            width: icon.width
            height: icon.height
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: icon.width
                y2: icon.height
                GradientStop { position: 0; color: DS.rgb(icon.style.top) }
                GradientStop { position: 1; color: DS.rgb(icon.style.bottom) }
            }
        }
        DocumentShape {
            width: icon.width
            height: icon.height
            fillColor: "transparent"
            strokeColor: Qt.rgba(1, 1, 1, 0.4)
            strokeWidth: 1.2
        }
        FoldShape {
            width: icon.width
            height: icon.height
            strokeColor: "transparent"
            fillColor: "#d5f3ff"
        }
    }

    Symbol {
        anchors.centerIn: parent
        anchors.verticalCenterOffset: 9
        name: icon.style.symbol
        size: 25
        color: "white"
    }
}
