import QtQuick
import Tovrel

// The workspace: the glass object, the current section's page and the dock over the whole window, the
// icons flying into the bin, the message with put back at the top right and, while a removal waits for
// confirmation, its panel over everything. What it shows is decided by its controller, made and gone
// with it.
Item {
    id: workspace
    objectName: "workspace"

    required property AppState appState
    property AppCommands commands

    readonly property WorkspaceController controller: workspaceController
    // The page of the current section, if it has one yet.
    readonly property Item page: pages.current
    readonly property Item glassObject: objects.current
    // The confirmation panel shown, if any, and the message.
    readonly property Item panel: panels.current
    readonly property Item message: messages.current
    // Whether a sheet of the current page (Speed's activity sheet, the Files folder chooser) covers the
    // workspace; the glass object rests under it. A page in a side column is the column's item.
    readonly property bool isPageCovered: (page?.item ?? page)?.isSheetOpen ?? false
    // How far down the room kept for a message reaches, whether one shows or not; pages keep their
    // titles and controls below it, and move only for a message longer than one line.
    readonly property real messageBottom: workspaceController.layout.reservedMessageBottom(
                                              lonePutBack.y + lonePutBack.height, message ? message.cardBottom : 0)
    property real pageClearance: workspaceController.layout.pageClearance(messageBottom)

    Behavior on pageClearance {
        enabled: !Motion.reduce

        GlassMove {}
    }

    // The page of each section: the one place where the sections' screens plug in.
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
        case "diagnostics":
            return speedPage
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
        reducesMotion: Motion.reduce
        onSectionsMadeAheadChanged: pages.prepare(sectionsMadeAhead)
    }

    WorkspaceFocus {
        id: workspaceFocus
        objectName: "workspaceFocus"
        page: workspace.page
        lonePutBack: lonePutBack
        message: workspace.message
        dock: dock
        section: workspaceController.section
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
        // One object per kind, kept: shown again, it starts afresh as a new one would.
        keeps: true
        shownProperty: "isShown"
        frame: workspaceController.layout.objectFrame
        fromScale: Motion.reduce ? 1 : 0.55
    }

    // While a removal waits for confirmation, the page and the dock rest, out of the accessibility tree
    // too: the panel is all there is. Under the page's own modal sheet they leave the tree as well.
    Item {
        anchors.fill: parent
        enabled: !workspaceController.isShowingRequest
        AccessibleSubtree.withdrawn: !enabled || workspace.isPageCovered

        SwappingStack {
            id: pages
            objectName: "pages"
            anchors.fill: parent
            key: workspaceController.section
            componentFor: section => workspace.pageFor(section)
            // A page is made on its first visit and kept, so coming back only shows it.
            keeps: true
            shownProperty: "isShown"
            frame: workspaceController.layout.pageFrame
            offsetY: Motion.reduce ? 0 : 16
        }

        Dock {
            id: dock
            objectName: "dock"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 20
            controller: workspaceController
        }
    }

    Repeater {
        objectName: "flights"
        model: workspaceController.flights

        FlightView {
            required property var modelData

            flight: modelData
            // Where the bin is as the flight starts.
            to: workspaceController.frames.frameOrZero("bin")
        }
    }

    // The message and the lone "Put back" rest while a removal waits for confirmation, and leave the
    // tree under the page's sheet too.
    Item {
        anchors.fill: parent
        z: 1
        enabled: !workspaceController.isShowingRequest
        AccessibleSubtree.withdrawn: !enabled || workspace.isPageCovered

        SwappingStack {
            id: messages
            objectName: "messages"
            anchors.fill: parent
            key: workspaceController.hasToast ? workspaceController.toast.id : ""
            componentFor: key => key === "" ? null : toastComponent
            offsetY: Motion.reduce ? 0 : -80
            onLeftWithFocus: workspaceFocus.messageLeft()
        }

        LonePutBackButton {
            id: lonePutBack
            objectName: "lonePutBack"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.topMargin: 18
            anchors.rightMargin: 20
            isOffered: workspaceController.showsLonePutBack
            help: workspaceController.lonePutBackHelp
            onClicked: workspaceController.putBackNewest()
            // Withdrawn, it drops the focus it held.
            onActiveFocusChanged: {
                if (!activeFocus && !isOffered)
                    workspaceFocus.lonePutBackLeft()
            }
        }
    }

    SwappingStack {
        id: panels
        objectName: "panels"
        anchors.fill: parent
        z: 2
        key: workspaceController.isShowingRequest ? workspaceController.request.id : ""
        componentFor: key => key === "" ? null : panelComponent
    }

    Component {
        id: toastComponent

        ToastView {
            anchors.fill: parent
            // The message as it was shown, kept while it leaves; a newer one comes in a view of its own.
            Component.onCompleted: toast = workspaceController.toast
            onHeldChanged: workspaceController.holdToast(toast.id, held)
            onPutBackClicked: workspaceController.putBack(toast.id)
            onDismissClicked: workspaceController.dismiss(toast.id)
        }
    }

    Component {
        id: panelComponent

        ConfirmRemovalView {
            anchors.fill: parent
            area: workspaceController.layout.cardArea
            request: workspaceController.request
            isMoving: workspaceController.isMoving
            onCancelled: workspaceController.cancel(request.id)
            onConfirmed: kept => workspaceController.confirm(request.id, kept)
            onOpened: opener => workspaceFocus.cardOpened(opener)
            onClosed: workspaceFocus.cardClosed()
        }
    }

    Component {
        id: glassObjectComponent

        GlassObject {
            anchors.fill: parent
            isCovered: workspace.isPageCovered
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
            onStart: section => workspaceController.open(section)
        }
    }

    // Each cleanup page asks for the review of its selection: Junk's clear(), and the remove() of Apps
    // and Files.

    Component {
        id: junkPage

        SideColumn {
            id: junkColumn

            // Told by the stack; false while made ahead.
            property bool isShown: false

            anchors.fill: parent
            topClearance: workspace.pageClearance
            page: JunkView {
                objectName: "junkPage"
                isShown: junkColumn.isShown
                appState: workspace.appState
                frames: workspaceController.frames
                onClear: workspaceController.review("junk")
            }
        }
    }

    Component {
        id: appsPage

        UnusedAppsView {
            objectName: "appsPage"
            anchors.fill: parent
            topClearance: workspace.pageClearance
            appState: workspace.appState
            frames: workspaceController.frames
            onRemove: workspaceController.review("apps")
        }
    }

    Component {
        id: filesPage

        LargeFilesView {
            objectName: "filesPage"
            // Told by the stack; false while made ahead.
            isShown: false
            anchors.fill: parent
            topClearance: workspace.pageClearance
            appState: workspace.appState
            frames: workspaceController.frames
            onRemove: workspaceController.review("files")
        }
    }

    Component {
        id: speedPage

        SideColumn {
            id: speedColumn

            // Told by the stack; false while made ahead.
            property bool isShown: false

            anchors.fill: parent
            topClearance: workspace.pageClearance
            page: SpeedView {
                objectName: "speedPage"
                isShown: speedColumn.isShown
                diagnostics: workspace.appState.diagnosticsViewModel
                appState: workspace.appState
                moves: workspace.appState.moves
                // Helpers moved to the Trash join the messages and the history.
                removalReceiver: workspaceController
                topic: workspaceController.speedTopic
                onTopicChanged: workspaceController.speedTopic = topic
            }
        }
    }
}
