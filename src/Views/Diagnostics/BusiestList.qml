import QtQuick
import Tovrel

// The processor topic's content: the three busiest application groups. Rows move and bars grow with a
// spring while `animates`.
ListView {
    id: list

    property SpeedViewState viewState
    property bool animates: false

    implicitHeight: count * 64
    interactive: false
    model: viewState.busiest

    move: Transition {
        enabled: list.animates
        Spring {
            property: "y"
            response: 0.8
            dampingFraction: 0.85
            // Points: it has arrived once the eye can no longer tell.
            epsilon: 0.25
        }
    }
    displaced: Transition {
        enabled: list.animates
        Spring {
            property: "y"
            response: 0.8
            dampingFraction: 0.85
            // Points: it has arrived once the eye can no longer tell.
            epsilon: 0.25
        }
    }

    delegate: BusiestRow {
        width: ListView.view.width
        viewState: list.viewState
        animates: list.animates
    }
}
