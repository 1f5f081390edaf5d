import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// One of the busiest application groups: its name and processor share over a bar, and its quit
// button, or "Part of macOS" for a group nobody may quit.
Item {
    id: row

    required property string key
    required property string name
    required property string role
    required property string percentText
    required property real barFraction
    required property bool isBarAmber
    required property bool canQuit
    required property bool isArmed
    required property string buttonText
    required property string buttonAccessibleName
    required property string buttonTooltip

    property SpeedViewState viewState
    // Whether the bar springs to a new share.
    property bool animates: false
    // The share the bar shows, following barFraction; a new width of the row is not animated.
    readonly property real shownFraction: barSpring.value

    SpringValue {
        id: barSpring
        target: row.barFraction
        animates: row.animates
        response: 0.8
        dampingFraction: 0.85
    }

    objectName: "busiest:" + key
    Accessible.role: Accessible.ListItem
    Accessible.name: name
    implicitHeight: 64

    HoverHandler {
        id: hover
    }
    GlassToolTip {
        visible: hover.hovered && !quit.hovered && row.role !== ""
        text: row.role
    }

    RowLayout {
        anchors.fill: parent
        spacing: 14

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8

            RowLayout {
                Layout.fillWidth: true

                T.Label {
                    Layout.fillWidth: true
                    text: row.name
                    font: SystemStyle.font(16, Font.Medium)
                    color: Glass.text
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
                T.Label {
                    objectName: "percent"
                    text: row.percentText
                    font: Glass.body
                    color: Glass.muted
                    textFormat: Text.PlainText
                }
            }

            Item {
                id: track
                Layout.fillWidth: true
                implicitHeight: 8
                Accessible.ignored: true

                Rectangle {
                    anchors.fill: parent
                    radius: height / 2
                    color: Glass.track
                }
                Rectangle {
                    objectName: "bar"
                    // Whole points: the spring's last moves, smaller than a point, draw nothing.
                    width: Math.min(Math.round(Math.max(track.width * row.shownFraction, 8)), track.width)
                    height: parent.height
                    radius: height / 2
                    color: row.isBarAmber ? Glass.amber : Glass.blue
                }
            }
        }

        Item {
            Layout.preferredWidth: 112
            Layout.fillHeight: true

            T.Label {
                objectName: "systemNote"
                visible: !row.canQuit
                AccessibleSubtree.withdrawn: !visible
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: "Part of macOS"
                font: SystemStyle.font(13, Font.Normal)
                color: Glass.muted
            }
            TwoTapButton {
                id: quit
                objectName: "quitButton"
                visible: row.canQuit
                AccessibleSubtree.withdrawn: !visible
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: row.buttonText
                isArmed: row.isArmed
                accessibleName: row.buttonAccessibleName
                tooltip: row.buttonTooltip
                onClicked: row.viewState.tapQuit(row.key)
                onTakenBack: row.viewState.disarm()
            }
        }
    }
}
