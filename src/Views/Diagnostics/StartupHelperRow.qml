import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// One startup helper: its name and label, and its remove button, or "All users" for a helper
// installed for everyone.
Item {
    id: row

    required property int index
    required property string key
    required property string name
    required property string label
    required property bool canRemove
    required property bool isArmed
    required property bool isRemoving
    required property string buttonText
    required property string buttonAccessibleName
    required property string tooltip

    property SpeedViewState viewState
    readonly property alias removeButton: removeButton

    objectName: "helper:" + key
    implicitHeight: 56

    RowLayout {
        anchors.fill: parent
        spacing: 12

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 1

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
                Layout.fillWidth: true
                text: row.label
                font: SystemStyle.font(12, Font.Normal)
                color: Glass.muted
                elide: Text.ElideMiddle
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
        }

        TwoTapButton {
            id: removeButton
            objectName: "removeButton"
            visible: row.canRemove
            AccessibleSubtree.withdrawn: !visible
            enabled: !row.isRemoving
            text: row.buttonText
            isArmed: row.isArmed
            accessibleName: row.buttonAccessibleName
            tooltip: row.tooltip
            onClicked: row.viewState.tapRemove(row.key)
            onTakenBack: row.viewState.disarm()
            // The list scrolls to the button that Tab reaches, and keeps its row to find the focus a
            // place when the row goes (not as its current row, which would take the focus and its ring).
            onActiveFocusChanged: {
                if (activeFocus) {
                    row.ListView.view.focusedIndex = row.index
                    row.ListView.view.positionViewAtIndex(row.index, ListView.Contain)
                }
            }
        }
        T.Label {
            objectName: "everyoneNote"
            visible: !row.canRemove
            AccessibleSubtree.withdrawn: !visible
            text: "All users"
            font: SystemStyle.font(13, Font.Normal)
            color: Glass.muted
            Accessible.description: row.tooltip

            HoverHandler {
                id: noteHover
            }
            GlassToolTip {
                visible: noteHover.hovered
                text: row.tooltip
            }
        }
    }
}
