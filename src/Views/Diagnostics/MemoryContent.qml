import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Qt5Compat.GraphicalEffects as GE
import Tovrel

// The memory topic's content: a bar of four parts (apps, macOS, compressed, available) and a legend
// line for each. The parts glide to new sizes while `animates`.
ColumnLayout {
    id: content

    property SpeedViewState viewState
    property bool animates: false

    spacing: 4

    Item {
        id: bar
        objectName: "memoryBar"
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.bottomMargin: 8
        implicitHeight: 16
        Accessible.ignored: true

        Rectangle {
            id: capsule
            anchors.fill: parent
            radius: height / 2
            visible: false
        }

        Row {
            anchors.fill: parent
            spacing: 3
            clip: true
            // Where effects draw, the ends follow the capsule exactly.
            layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software
            layer.effect: GE.OpacityMask {
                maskSource: capsule
            }

            Repeater {
                model: content.viewState.memorySegments

                Rectangle {
                    id: segment
                    required property string label
                    required property real fraction
                    required property color segmentColor
                    // Glides to a new share; a new width of the bar is not animated.
                    readonly property real shownFraction: segmentSpring.value

                    objectName: "segment:" + label
                    // The three gaps take 9 pt.
                    width: Math.max(shownFraction * (bar.width - 9), 2)
                    height: bar.height
                    color: segmentColor

                    SpringValue {
                        id: segmentSpring
                        target: segment.fraction
                        animates: content.animates
                        response: Glass.move.response
                        dampingFraction: Glass.move.dampingFraction
                    }
                }
            }
        }
    }

    Repeater {
        model: content.viewState.memorySegments

        RowLayout {
            required property string label
            required property string bytesText
            required property color segmentColor

            objectName: "legend:" + label
            Layout.fillWidth: true
            Layout.preferredHeight: 38
            spacing: 12

            Rectangle {
                implicitWidth: 11
                implicitHeight: 11
                radius: width / 2
                color: parent.segmentColor
                Accessible.ignored: true
            }
            T.Label {
                text: parent.label
                font: Glass.body
                color: Glass.text
                textFormat: Text.PlainText
            }
            Item {
                Layout.fillWidth: true
            }
            T.Label {
                objectName: "bytes"
                text: parent.bytesText
                font: Glass.body
                color: Glass.muted
                textFormat: Text.PlainText
            }
        }
    }
}
