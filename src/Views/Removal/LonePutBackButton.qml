import QtQuick
import Tovrel

// "Put back" at the window's top-right corner while no message is shown and a removal can be put
// back. It fades in and out; fading out it keeps its help text and takes no input.
QuietButtonStyle {
    id: button

    property bool isOffered: false
    // The help text while it is offered.
    property string help
    property string shownHelp

    text: "Put back"
    symbol: "arrow.uturn.backward"
    enabled: isOffered
    opacity: isOffered ? 1 : 0
    // Offered, it can take the focus at once, as it starts to fade in.
    visible: isOffered || opacity > 0
    Accessible.description: shownHelp
    AccessibleSubtree.withdrawn: !isOffered

    Binding on shownHelp {
        when: button.isOffered
        value: button.help
        restoreMode: Binding.RestoreNone
    }

    Behavior on opacity {
        GlassMove {}
    }

    GlassToolTip {
        visible: button.hovered
        text: button.shownHelp
    }
}
