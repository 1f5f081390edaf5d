import QtQuick
import QtQuick.Shapes
import Tovrel

// One page of the workspace alone on the window's glass ground, for the screenshots: `page` is its
// file in our module, shown with `appState`; `opens` names a button or menu item of the page to press
// once the page is on screen (a menu opens, a dialog comes up).
Rectangle {
    id: frame

    required property url page
    required property AppState appState
    property string opens

    color: Glass.ground

    // The glow of the ground: an ellipse over the window, lightest a little above its middle.
    Shape {
        width: frame.width
        height: frame.width
        transform: Scale {
            yScale: frame.height / Math.max(frame.width, 1)
        }

        ShapePath {
            strokeWidth: -1
            fillGradient: RadialGradient {
                centerX: frame.width * 0.5
                centerY: frame.width * 0.36
                centerRadius: frame.width * 0.5
                focalX: centerX
                focalY: centerY
                GradientStop { position: 0; color: Glass.glow }
                GradientStop { position: 1; color: Glass.ground }
            }
            startX: 0
            startY: 0
            PathLine { x: frame.width; y: 0 }
            PathLine { x: frame.width; y: frame.width }
            PathLine { x: 0; y: frame.width }
            PathLine { x: 0; y: 0 }
        }
    }

    FrameStore {
        id: frames
        space: frame
    }

    Loader {
        id: loader
        anchors.fill: parent
        // As the workspace does, the page leaves the accessibility tree under its own sheet.
        AccessibleSubtree.withdrawn: item?.isSheetOpen ?? false
        Component.onCompleted: setSource(frame.page, {appState: frame.appState, frames: frames})
    }

    // Once the page is in its window, where menus and dialogs open.
    Timer {
        interval: 0
        running: frame.opens !== ""
        onTriggered: {
            const target = frame.find(loader.item, frame.opens)
            if (target.triggered !== undefined)
                target.triggered()
            else
                target.clicked()
        }
    }

    // The object named `name` at or below `object`, through items and the contents of menus.
    function find(object, name) {
        if (!object)
            return null
        if (object.objectName === name)
            return object
        for (const list of [object.data, object.contentData]) {
            for (let index = 0; list && index < list.length; ++index) {
                const found = find(list[index], name)
                if (found)
                    return found
            }
        }
        return null
    }
}
