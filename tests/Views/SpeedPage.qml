import QtQuick
import Tovrel

// The Speed section alone, as the workspace's side column holds it: 24 pt in from the left, 36 pt from
// the right, centred from top to bottom.
Rectangle {
    id: page

    required property DiagnosticsViewModel diagnostics
    required property MovesInProgress moves
    property QtObject removalReceiver
    property string topic: "Processor"
    // A group whose quit button has had its first tap.
    property string armedGroup

    color: Glass.ground

    SpeedView {
        id: speed
        objectName: "speed"
        x: 24
        width: page.width - 24 - 36
        anchors.verticalCenter: page.verticalCenter
        diagnostics: page.diagnostics
        moves: page.moves
        removalReceiver: page.removalReceiver
        topic: page.topic
        onTopicChanged: page.topic = topic
    }

    Component.onCompleted: {
        if (armedGroup !== "")
            speed.viewState.tapQuit(armedGroup)
    }
}
