import QtQuick
import QtQuick.Layouts
import Tovrel

// Every icon of the glass theme at the sizes the screens show them, for the screenshots and the test
// run.
Rectangle {
    id: gallery

    readonly property var names: ["icon-home", "icon-junk", "icon-apps", "icon-files", "icon-speed",
        "icon-duplicates", "leftovers", "icon-memory", "icon-thermal", "icon-launch-agents"]

    color: Glass.ground

    RowLayout {
        anchors.fill: parent
        anchors.margins: 30
        spacing: 18

        Repeater {
            model: gallery.names

            ColumnLayout {
                id: column

                required property string modelData

                Layout.alignment: Qt.AlignTop
                spacing: 14

                Repeater {
                    model: [116, 60, 34]

                    Image {
                        required property int modelData

                        Layout.alignment: Qt.AlignHCenter
                        source: Assets.url("Glass/" + column.modelData)
                        sourceSize: Qt.size(modelData * 2 * Screen.devicePixelRatio,
                                            modelData * 2 * Screen.devicePixelRatio)
                        Layout.preferredWidth: modelData
                        Layout.preferredHeight: modelData
                        smooth: true
                        mipmap: true
                    }
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: column.modelData
                    font: SystemStyle.font(12, Font.Medium)
                    color: Glass.muted
                }
            }
        }
    }
}
