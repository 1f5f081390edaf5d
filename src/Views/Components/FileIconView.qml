import QtQuick
import Tovrel

// The desktop's icon of a file, folder or application bundle in a `size` square. Until the first icon
// arrives it shows the "app.dashed" symbol; when the path changes, the old icon stays until the new
// one is ready (an Image blanks while it loads, so two take turns).
Item {
    id: view

    property string path
    property real size: 84

    // The Image showing the current icon; null until the first one is ready.
    property Image shown: null
    readonly property Image loading: shown === first ? second : first

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    onPathChanged: load()
    Component.onCompleted: load()

    function load() {
        // Cleared first, so a path shown before loads again rather than waiting for a change.
        loading.source = ""
        if (path !== "")
            loading.source = FileIcons.source(path)
    }

    Symbol {
        visible: view.shown === null
        anchors.fill: parent
        anchors.margins: view.size * 0.14
        name: "app.dashed"
        size: Math.min(width, height)
        color: SystemStyle.secondaryLabel
    }

    IconImage {
        id: first
    }
    IconImage {
        id: second
    }

    component IconImage: Image {
        id: image
        anchors.fill: parent
        visible: view.shown === image
        asynchronous: true
        cache: false
        smooth: true
        mipmap: true
        fillMode: Image.PreserveAspectFit
        onStatusChanged: {
            if (status === Image.Ready && image === view.loading)
                view.shown = image
        }
    }
}
