import QtQuick
import Tovrel

// The processor topic's content: the three busiest application groups. Rows move and bars grow with a
// spring while the window is active and motion is not reduced.
ListView {
    id: list

    property SpeedViewState viewState
    readonly property bool animates: Window.active && !Motion.reduce

    implicitHeight: count * 64
    interactive: false
    model: viewState.busiest

    move: Transition {
        enabled: list.animates
        Spring {
            property: "y"
            response: 0.8
            dampingFraction: 0.85
        }
    }
    displaced: Transition {
        enabled: list.animates
        Spring {
            property: "y"
            response: 0.8
            dampingFraction: 0.85
        }
    }

    delegate: BusiestRow {
        width: ListView.view.width
        viewState: list.viewState
        animates: list.animates
    }
}
