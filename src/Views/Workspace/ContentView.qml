import QtQuick
import Tovrel

// The main window's content on the glass ground: the onboarding screen while access is missing and
// the user has not chosen to go on without it, the workspace otherwise. It starts the application
// state once it is complete and has access checked again whenever the application becomes active.
Item {
    id: root
    objectName: "contentView"

    required property AppState appState
    property AppCommands commands
    // Tells when the application becomes active; the running application's own when none is given.
    property ActivationSource activationSource: null

    // The workspace or the onboarding screen.
    readonly property Item screen: screens.current

    RootLifecycle {
        appState: root.appState
        activationSource: root.activationSource
    }

    GroundPicture {
        objectName: "ground"
        anchors.fill: parent
        ground: Glass.ground
        glow: Glass.glow
        Accessible.ignored: true
    }

    SwappingStack {
        id: screens
        objectName: "screens"
        anchors.fill: parent
        key: root.appState.showsFullDiskAccessOnboarding ? "onboarding" : "workspace"
        componentFor: key => key === "onboarding" ? onboarding : workspace
        eases: true
        cuts: Motion.reduce
    }

    Component {
        id: workspace

        WorkspaceView {
            anchors.fill: parent
            appState: root.appState
            commands: root.commands
        }
    }

    Component {
        id: onboarding

        FullDiskAccessOnboardingView {
            anchors.fill: parent
            appState: root.appState
        }
    }
}
