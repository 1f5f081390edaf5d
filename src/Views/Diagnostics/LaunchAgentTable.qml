import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// Every launch agent found, each followed by a divider, or the sentence that there are none.
ColumnLayout {
    id: table

    property ActivityListsState lists

    spacing: 8

    T.Label {
        objectName: "noAgents"
        visible: table.lists.agentRows.count === 0
        AccessibleSubtree.withdrawn: !visible
        Layout.fillWidth: true
        Layout.topMargin: 12
        Layout.bottomMargin: 12
        text: "No third-party or user LaunchAgents found in ~/Library/LaunchAgents or /Library/LaunchAgents."
        font: SystemStyle.font(SystemStyle.captionSize, Font.Normal)
        color: SystemStyle.secondaryLabel
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }
    Repeater {
        model: table.lists.agentRows

        LaunchAgentRowView {
            Layout.fillWidth: true
            onRemoveClicked: table.lists.removeAgent(key)
        }
    }
}
