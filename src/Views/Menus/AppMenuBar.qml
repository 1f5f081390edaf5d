import QtQuick
import QtQuick.Controls
import Tovrel

// The main window's menu bar. Titles, shortcuts, enabled states and what the items do come from the
// commands; the shortcuts work from the window whether a menu was opened or not.
MenuBar {
    id: bar

    required property AppCommands commands

    // "Settings…": the window opens it.
    signal settingsRequested

    // The window keeps the glass screens' dark scheme up to its menu bar.
    palette.button: Glass.ground
    palette.buttonText: Glass.text
    palette.mid: Glass.selected

    Accessible.name: "Menu bar"

    delegate: MenuBarItem {
        id: menuTitle
        Accessible.name: menu ? Mnemonics.shown(menu.title) : ""
        Accessible.onPressAction: AccessibleClick.click(menuTitle)

        MenuTitleSync {
            title: menuTitle
        }
    }

    GlassMenu {
        objectName: "fileMenu"
        title: bar.commands.fileMenuTitle
        delegate: CommandMenuItem {}

        Action {
            objectName: "settingsAction"
            text: Mnemonics.escaped(bar.commands.settingsItem.title)
            shortcut: bar.commands.settingsItem.shortcut
            onTriggered: bar.settingsRequested()
        }

        MenuSeparator {}

        Action {
            objectName: "quitAction"
            text: Mnemonics.escaped(bar.commands.quitItem.title)
            shortcut: bar.commands.quitItem.shortcut
            onTriggered: bar.commands.quit()
        }
    }

    GlassMenu {
        objectName: "editMenu"
        title: bar.commands.editMenuTitle
        delegate: CommandMenuItem {}

        Action {
            objectName: "putBackAction"
            text: Mnemonics.escaped(bar.commands.putBackItem.title)
            shortcut: bar.commands.putBackItem.shortcut
            enabled: bar.commands.isPutBackEnabled
            onTriggered: bar.commands.putBackLastRemoval()
        }
    }

    GlassMenu {
        id: viewMenu
        objectName: "viewMenu"
        title: bar.commands.viewMenuTitle
        delegate: CommandMenuItem {}

        Instantiator {
            model: bar.commands.sectionItems
            delegate: CommandMenuItem {
                required property var modelData
                required property int index

                action: Action {
                    objectName: "sectionAction" + index
                    text: Mnemonics.escaped(modelData.title)
                    shortcut: modelData.shortcut
                    enabled: bar.commands.areWorkspaceCommandsEnabled
                    onTriggered: bar.commands.openSection(index)
                }
            }
            onObjectAdded: (index, object) => viewMenu.insertItem(index, object)
            onObjectRemoved: (index, object) => viewMenu.removeItem(object)
        }

        MenuSeparator {}

        Action {
            objectName: "scanAgainAction"
            text: Mnemonics.escaped(bar.commands.scanAgainItem.title)
            shortcut: bar.commands.scanAgainItem.shortcut
            enabled: bar.commands.areWorkspaceCommandsEnabled
            onTriggered: bar.commands.scanAgain()
        }
    }

    GlassMenu {
        id: helpMenu
        objectName: "helpMenu"
        title: bar.commands.helpMenuTitle
        delegate: CommandMenuItem {}

        HelpLinkAction {
            commands: bar.commands
            position: 0
        }

        HelpLinkAction {
            commands: bar.commands
            position: 1
        }

        MenuSeparator {}

        HelpLinkAction {
            commands: bar.commands
            position: 2
        }

        // Only where updates are configured.
        Instantiator {
            model: bar.commands.offersCheckForUpdates ? [bar.commands.checkForUpdatesItem] : []
            delegate: CommandMenuItem {
                required property var modelData

                action: Action {
                    objectName: "checkForUpdatesAction"
                    text: Mnemonics.escaped(modelData.title)
                    enabled: bar.commands.isCheckForUpdatesEnabled
                    onTriggered: bar.commands.checkForUpdates()
                }
            }
            onObjectAdded: (index, object) => helpMenu.addItem(object)
            onObjectRemoved: (index, object) => helpMenu.removeItem(object)
        }
    }
}
