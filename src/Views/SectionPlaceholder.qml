import QtQuick
import QtQuick.Controls
import Tovrel

// Stands in for a section's page, or the onboarding screen, until the real one is built: its title
// on the glass ground, with the properties and signals the real page has.
Item {
    id: placeholder

    property AppState appState
    property FrameStore frames
    property string title

    // The page's removal (Apps, Files) and clearing (Junk) buttons.
    signal remove
    signal clear

    implicitHeight: label.implicitHeight

    Label {
        id: label
        anchors.centerIn: parent
        text: placeholder.title
        font: Glass.title
        color: Glass.muted
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
