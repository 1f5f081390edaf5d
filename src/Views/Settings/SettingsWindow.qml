import QtQuick
import Tovrel

// The settings window; its content reads the update wrapper and the application state.
Window {
    id: settingsWindow
    objectName: "settingsWindow"

    required property AppUpdater updater
    required property AppState appState

    title: "Settings"
    width: 480
    height: 320
    color: Glass.ground

    function present() {
        show()
        raise()
        requestActivate()
    }
}
