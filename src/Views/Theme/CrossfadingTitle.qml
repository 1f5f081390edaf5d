import QtQuick
import Tovrel

// A screen title whose new text fades in over the old one, so changing figures roll rather than jump.
Item {
    id: crossfade

    property string text
    property int horizontalAlignment: Text.AlignLeft
    property GlassTitle current: first
    // The first title shows at once.
    property bool isShown: false

    implicitHeight: current.implicitHeight
    onTextChanged: {
        if (!isShown)
            return
        const next = current === first ? second : first
        next.text = text
        current = next
    }
    Component.onCompleted: {
        first.text = text
        isShown = true
    }

    FadingTitle {
        id: first
    }
    FadingTitle {
        id: second
    }

    component FadingTitle: GlassTitle {
        id: fading
        width: crossfade.width
        horizontalAlignment: crossfade.horizontalAlignment
        opacity: crossfade.current === fading ? 1 : 0
        visible: opacity > 0
        // The leaving copy is no second heading.
        AccessibleSubtree.withdrawn: crossfade.current !== fading
        Behavior on opacity {
            enabled: crossfade.isShown
            Ease {
                duration: 200
            }
        }
    }
}
