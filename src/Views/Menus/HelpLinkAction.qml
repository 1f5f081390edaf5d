import QtQuick
import QtQuick.Controls
import Tovrel

// One link of the Help menu, by its place in the commands' list.
Action {
    required property AppCommands commands
    required property int position

    readonly property var link: commands.helpLinks[position]

    objectName: "helpLinkAction" + position
    text: Mnemonics.escaped(link.title)
    enabled: link.isEnabled
    onTriggered: commands.openHelpLink(position)
}
