import QtQuick
import Tovrel

// The processor topic's content: the three busiest application groups. Rows glide to a new place and
// bars grow with a spring while `animates`, on the springs' shared beat rather than every frame.
Item {
    id: list

    property SpeedViewState viewState
    property bool animates: false
    readonly property int rowHeight: 64

    implicitHeight: rows.count * rowHeight

    // Under the pointer or the keyboard focus the rows keep their order, so a button does not move
    // away before its tap and Tab goes on from the row it is on.
    HoverHandler {
        id: pointer
    }
    Binding {
        target: list.viewState
        property: "isListHovered"
        value: pointer.hovered
    }
    Binding {
        target: list.viewState
        property: "isListFocused"
        value: list.FocusWithin.active
    }

    Repeater {
        id: rows
        model: list.viewState.busiest

        delegate: BusiestRow {
            id: row
            required property int index

            width: list.width
            height: list.rowHeight
            // Whole points: the spring's last moves, smaller than a point, draw nothing.
            y: Math.round(place.value)
            viewState: list.viewState
            animates: list.animates

            SpringValue {
                id: place
                target: row.index * list.rowHeight
                animates: list.animates
                response: 0.8
                dampingFraction: 0.85
                // Points: it has arrived once the eye can no longer tell.
                epsilon: 0.25
            }
        }
    }
}
