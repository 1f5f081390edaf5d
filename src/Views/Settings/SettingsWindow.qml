import QtQuick
import Tovrel

// The settings window: exactly as wide as its content allows and as tall as it is, never resized by the
// user. Shown again, it comes to the front; Ctrl+W hides it.
Window {
    id: settingsWindow
    objectName: "settingsWindow"

    required property AppUpdater updater
    required property AppState appState

    title: "Settings"
    width: content.implicitWidth
    height: content.implicitHeight
    minimumWidth: width
    maximumWidth: width
    minimumHeight: height
    maximumHeight: height
    color: Glass.ground

    function present() {
        show()
        raise()
        requestActivate()
    }

    SettingsView {
        id: content
        anchors.fill: parent
        updater: settingsWindow.updater
        appState: settingsWindow.appState
    }

    Shortcut {
        sequence: "Ctrl+W"
        onActivated: settingsWindow.hide()
    }

    Component.onCompleted: GlassPalette.applyTo(settingsWindow)
}
