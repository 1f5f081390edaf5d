import QtQuick
import Tovrel

// The root view for the onboarding's pictures; it can press "I switched it on" once the screen is up,
// for the picture of the amber hint.
ContentView {
    id: root

    property bool checksAccessOnce: false

    onScreenChanged: {
        if (checksAccessOnce && screen && screen.objectName === "fullDiskAccessOnboarding")
            screen.presenter.check()
    }
}
