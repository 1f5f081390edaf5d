import QtQuick
import QtQuick.Shapes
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

    // The ground and its glow, drawn once into a picture of the window's size that every frame reuses.
    Item {
        objectName: "ground"
        anchors.fill: parent
        layer.enabled: true
        Accessible.ignored: true

        Rectangle {
            anchors.fill: parent
            color: Glass.ground
        }

        // The glow: a circle of the unit square stretched to the window, so an ellipse a little above
        // the middle, fading into the ground, which continues outside it.
        Shape {
            width: 1
            height: 1
            transform: Scale {
                xScale: root.width
                yScale: root.height
            }

            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: 0.5
                    centerY: 0.36
                    centerRadius: 0.5
                    focalX: 0.5
                    focalY: 0.36
                    GradientStop { position: 0; color: Glass.glow }
                    GradientStop { position: 1; color: Glass.ground }
                }
                PathLine { x: 1; y: 0 }
                PathLine { x: 1; y: 1 }
                PathLine { x: 0; y: 1 }
                PathLine { x: 0; y: 0 }
            }
        }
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
