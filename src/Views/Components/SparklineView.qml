import QtQuick
import QtQuick.Shapes
import Tovrel

// A small area-and-line chart of a series, oldest first, on a scale of at least 0 to 100.
Item {
    id: chart

    property var values: []
    property color color: DS.colors.brandPrimary

    readonly property bool hasLine: values.length >= 2

    Accessible.ignored: true

    Rectangle {
        visible: !chart.hasLine
        anchors.fill: parent
        radius: 4
        color: DS.colors.cardInset
    }

    Shape {
        visible: chart.hasLine
        anchors.fill: parent
        // Multisampled where the scene graph can, for smooth edges.
        layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
        layer.samples: 4

        ShapePath {
            strokeColor: "transparent"
            fillGradient: LinearGradient {
                x1: 0
                y1: 0
                x2: 0
                y2: chart.height
                GradientStop { position: 0; color: DS.withOpacity(chart.color, 0.32) }
                GradientStop { position: 1; color: DS.withOpacity(chart.color, 0.02) }
            }
            PathPolyline {
                path: UsageCharts.sparklineArea(chart.values, chart.width, chart.height)
            }
        }
        ShapePath {
            strokeColor: chart.color
            strokeWidth: 2
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathPolyline {
                path: UsageCharts.sparklinePoints(chart.values, chart.width, chart.height)
            }
        }
    }
}
