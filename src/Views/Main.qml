import QtQuick
import QtQuick.Controls
import Tovrel

// The main window: the menu bar over the screens, and the settings window beside it.
ApplicationWindow {
    id: mainWindow
    objectName: "mainWindow"

    required property AppState appState
    required property AppUpdater updater
    required property AppCommands commands

    title: "Tovrel"
    // The screens below the menu bar keep their size of 1200 by 780.
    width: 1200
    height: 780 + menuBar.implicitHeight
    minimumWidth: 980
    minimumHeight: 700 + menuBar.implicitHeight
    visible: true

    menuBar: AppMenuBar {
        commands: mainWindow.commands
        onSettingsRequested: {
            settingsWindow.active = true
            settingsWindow.item.present()
        }
    }

    ContentView {
        anchors.fill: parent
        appState: mainWindow.appState
        commands: mainWindow.commands
    }

    Binding {
        target: mainWindow.commands
        property: "isMainWindowActive"
        value: mainWindow.active
    }

    // A secondary window of the main one: closing the main window quits with it open. It exists only
    // while shown, as assistive technologies list hidden windows too.
    Loader {
        id: settingsWindow
        active: false

        function dropHidden() {
            if (item && !item.visible)
                active = false
        }

        sourceComponent: SettingsWindow {
            updater: mainWindow.updater
            appState: mainWindow.appState
            onVisibleChanged: Qt.callLater(settingsWindow.dropHidden)
        }
    }

    Component.onCompleted: {
        GlassPalette.applyTo(mainWindow)
        mainWindow.updater.start()
    }
}
