import QtQuick
import Tovrel

// The workspace: the glass object, the current section's page and the dock over the whole window.
// What it shows is decided by its controller, made and gone with it.
Item {
    id: workspace
    objectName: "workspace"

    required property AppState appState
    property AppCommands commands

    readonly property WorkspaceController controller: workspaceController
    // The page of the current section, if it has one yet.
    readonly property Item page: pages.current
    readonly property Item glassObject: objects.current

    // The page of each section: the one place where the sections' screens plug in. Speed shows its
    // column empty until its page exists.
    function pageFor(section) {
        switch (section) {
        case "overview":
            return homePage
        case "junk":
            return junkPage
        case "unusedApps":
            return appsPage
        case "largeFiles":
            return filesPage
        default:
            return null
        }
    }

    Component.onCompleted: workspaceController.frames.space = workspace

    WorkspaceController {
        id: workspaceController
        objectName: "workspaceController"
        appState: workspace.appState
        commands: workspace.commands
        size: Qt.size(workspace.width, workspace.height)
        // Leaving for onboarding, it withdraws its actions from the menu at once.
        isShown: workspace.enabled
    }

    HoverHandler {
        onPointChanged: {
            if (hovered)
                workspaceController.hover(point.position, Qt.size(workspace.width, workspace.height))
        }
    }

    SwappingStack {
        id: objects
        objectName: "objects"
        anchors.fill: parent
        key: workspaceController.shownObject
        componentFor: kind => kind === "" ? null : glassObjectComponent
        keyProperty: "kind"
        frame: workspaceController.layout.objectFrame
        fromScale: Motion.reduce ? 1 : 0.55
    }

    // While a removal waits for confirmation, the page and the dock rest.
    Item {
        anchors.fill: parent
        enabled: !workspaceController.isShowingRequest

        SwappingStack {
            id: pages
            objectName: "pages"
            anchors.fill: parent
            key: workspaceController.section
            componentFor: section => workspace.pageFor(section)
            frame: workspaceController.layout.pageFrame
            offsetY: Motion.reduce ? 0 : 16
        }

        Dock {
            objectName: "dock"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            controller: workspaceController
        }
    }

    Component {
        id: glassObjectComponent

        GlassObject {
            anchors.fill: parent
            pointer: workspaceController.pointer
            isBusy: workspaceController.isBusy
            needle: workspaceController.needle
            isEmptied: workspaceController.isEmptied
        }
    }

    Component {
        id: homePage

        OverviewView {
            objectName: "homePage"
            anchors.fill: parent
            appState: workspace.appState
            stage: workspaceController.scanStage
            progress: workspaceController.scanProgress
            next: workspaceController.nextStep
            isResting: workspaceController.isShowingRequest
            onStart: section => workspaceController.open(section)
        }
    }

    // The removal flow reviews each section's selection where its page asks: Junk's clear(), and the
    // remove() of Apps and Files.

    Component {
        id: junkPage

        SideColumn {
            anchors.fill: parent
            page: SectionPlaceholder {
                objectName: "junkPage"
                title: "Junk"
                appState: workspace.appState
                frames: workspaceController.frames
            }
        }
    }

    Component {
        id: appsPage

        SectionPlaceholder {
            objectName: "appsPage"
            anchors.fill: parent
            title: "Apps"
            appState: workspace.appState
            frames: workspaceController.frames
        }
    }

    Component {
        id: filesPage

        SectionPlaceholder {
            objectName: "filesPage"
            anchors.fill: parent
            title: "Files"
            appState: workspace.appState
            frames: workspaceController.frames
        }
    }
}
