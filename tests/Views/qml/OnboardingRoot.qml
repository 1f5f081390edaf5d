import QtQuick
import QtQuick.Shapes
import Tovrel

// A small root view for the onboarding's tests and pictures: the window's ground with its glow, and the
// onboarding screen while the state asks for it, a stand-in workspace otherwise; the swap is a cut.
Item {
    id: root

    required property AppState appState
    // Presses "I switched it on" once the screen is up, for the picture of the amber hint.
    property bool checksAccessOnce: false

    Rectangle {
        anchors.fill: parent
        color: Glass.ground
    }

    // An elliptical glow: a circle in a square as wide as the window, squeezed to its height.
    Shape {
        width: root.width
        height: root.width
        transform: Scale {
            yScale: root.width > 0 ? root.height / root.width : 1
        }

        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: root.width * 0.5
                centerY: root.width * 0.36
                centerRadius: root.width * 0.5
                focalX: centerX
                focalY: centerY

                GradientStop {
                    position: 0
                    color: Glass.glow
                }
                GradientStop {
                    position: 1
                    color: Glass.ground
                }
            }
            startX: 0
            startY: 0
            PathLine {
                x: root.width
                y: 0
            }
            PathLine {
                x: root.width
                y: root.width
            }
            PathLine {
                x: 0
                y: root.width
            }
            PathLine {
                x: 0
                y: 0
            }
        }
    }

    Loader {
        objectName: "shownScreen"
        anchors.fill: parent
        sourceComponent: root.appState.showsFullDiskAccessOnboarding ? onboarding : workspace
    }

    Component {
        id: onboarding

        FullDiskAccessOnboardingView {
            appState: root.appState
            Component.onCompleted: {
                if (root.checksAccessOnce)
                    presenter.check()
            }
        }
    }

    Component {
        id: workspace

        Item {
            objectName: "standInWorkspace"
        }
    }
}
