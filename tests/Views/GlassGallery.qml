import QtQuick
import QtQuick.Layouts
import Tovrel

// Glass objects in chosen states, for the screenshots and the test run. Each specimen is a map: kind,
// caption, and optionally needle, isEmptied, isBusy, pointer ([x, y] in the window) and beadBehind
// (the orbit turned on until the bead tucks in under the back of the roof).
Rectangle {
    id: gallery

    property var specimens: []

    color: Glass.ground

    GridLayout {
        anchors.fill: parent
        anchors.margins: 40
        columns: 6
        columnSpacing: 50
        rowSpacing: 30

        Repeater {
            model: gallery.specimens

            ColumnLayout {
                id: specimen

                required property var modelData

                Layout.alignment: Qt.AlignTop
                spacing: 30

                PointerTracker {
                    id: tracker
                }

                GlassObject {
                    id: glass
                    Layout.preferredWidth: 170
                    Layout.preferredHeight: 170
                    Layout.alignment: Qt.AlignHCenter
                    kind: specimen.modelData.kind
                    pointer: tracker
                    needle: specimen.modelData.needle ?? 0
                    isEmptied: specimen.modelData.isEmptied ?? false
                    isBusy: specimen.modelData.isBusy ?? false
                }

                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: specimen.modelData.caption
                    font: SystemStyle.font(13, Font.Medium)
                    color: Glass.muted
                }

                Component.onCompleted: {
                    const pointer = modelData.pointer
                    if (pointer)
                        tracker.move(Qt.point(pointer[0], pointer[1]))
                    if (modelData.beadBehind) {
                        const clock = Array.from(glass.resources).find(child => child.objectName === "clock")
                        let time = 0
                        clock.advance(time, 5.4)
                        while (Math.sin(clock.angle) > -0.8 || Math.cos(clock.angle) > 0) {
                            time += 0.01
                            clock.advance(time, 5.4)
                        }
                    }
                }
            }
        }
    }
}
