import QtQuick
import QtQuick.Layouts
import Qt5Compat.GraphicalEffects as GE
import Tovrel

// A capsule bar split into coloured segments in proportion to `total`, with a legend underneath. The
// legend takes the width the bar is given and wraps onto further rows rather than widen it.
ColumnLayout {
    id: chart

    // UsageSegment values (UsageCharts.segment(label, value, color)), drawn left to right.
    property var segments: []
    property real total: 1
    property real barHeight: 8
    property string trailingCaption

    readonly property var placedSegments: UsageCharts.barSlots(segments, total, bar.width)

    spacing: 9

    Item {
        id: bar
        Layout.fillWidth: true
        Layout.preferredHeight: chart.barHeight
        Accessible.ignored: true

        Rectangle {
            id: capsule
            anchors.fill: parent
            radius: height / 2
            color: DS.colors.cardInset
        }

        Item {
            id: segmentRow
            anchors.fill: parent
            clip: true
            // Where effects draw, the row's two ends follow the capsule exactly.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: GE.OpacityMask {
                maskSource: capsule
            }

            // By count rather than by list, here and in the legend: a new sample keeps the items and
            // changes only what differs, so a sample that moves nothing draws nothing.
            Repeater {
                model: chart.placedSegments.length

                Rectangle {
                    required property int index
                    readonly property var slot: chart.placedSegments[index]
                    readonly property color segmentColor: chart.segments[slot.segmentIndex].color

                    x: slot.x
                    width: slot.width
                    height: bar.height
                    radius: height / 2
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.lighter(segmentColor, 1.15) }
                        GradientStop { position: 1; color: segmentColor }
                    }
                }
            }
        }
    }

    // The entries in rows as wide as the bar, the caption at the right end of the first: an entry that
    // does not fit goes to the next row, whole.
    Item {
        id: legend
        objectName: "legend"
        Layout.fillWidth: true
        Layout.preferredWidth: 0
        implicitHeight: Math.max(entries.implicitHeight, caption.visible ? caption.implicitHeight : 0)

        Flow {
            id: entries
            width: legend.width - (caption.visible ? caption.implicitWidth + 4 : 0)
            // Rows close as lines of text; entries kept apart by their own padding.
            spacing: 4

            Repeater {
                model: chart.segments.length

                Row {
                    required property int index
                    readonly property var segment: chart.segments[index]
                    spacing: 5
                    rightPadding: 10

                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 6.5
                        height: 6.5
                        radius: 3.25
                        color: segment.color
                        Accessible.ignored: true
                    }
                    Text {
                        // Cut only where one entry alone is wider than the whole row.
                        width: Math.min(implicitWidth, entries.width - 21.5)
                        text: segment.label
                        elide: Text.ElideRight
                        font: SystemStyle.monospaced(11, Font.Medium)
                        color: SystemStyle.secondaryLabel
                        textFormat: Text.PlainText
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
            }
        }
        Text {
            id: caption
            anchors.right: parent.right
            visible: chart.trailingCaption !== ""
            AccessibleSubtree.withdrawn: !visible
            text: chart.trailingCaption
            font: SystemStyle.monospaced(11, Font.Medium)
            color: SystemStyle.secondaryLabel
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
    }
}
