import QtQuick
import Tovrel

// The menu bar over the glass ground with the Edit menu open under its title, as a click leaves it.
Rectangle {
    id: page

    required property AppCommands commands

    color: Glass.ground

    AppMenuBar {
        id: bar
        width: parent.width
        commands: page.commands
    }

    Component.onCompleted: Qt.callLater(() => bar.itemAt(1).triggered())
}
