import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as B
import Tovrel

// The item shelf with its filter bar in four states, each in a panel of the smallest window's size,
// for the screenshots and the test run.
Rectangle {
    id: gallery

    property ShelfItemModel apps
    property ShelfItemModel files
    property ShelfItemModel empty
    property ShelfItemModel moving

    color: "#0b0d11"

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 4
        rowSpacing: 4

        Panel {
            ShelfView {
                anchors.fill: parent
                anchors.topMargin: 40
                title: "12 apps you have not opened in 3 months"
                items: gallery.apps
                selectedBytes: 2400000000

                ShelfFilterBar {
                    choices: [30, 90, 180, 365, -1]
                    age: 90
                    sortTitle: "Largest first"
                }
            }
        }
        Panel {
            ShelfView {
                anchors.fill: parent
                anchors.topMargin: 40
                title: "3 old files"
                items: gallery.files
                selectedBytes: 734003200

                ShelfFilterBar {
                    choices: [30, 90, 180, 365]
                    age: 365
                    sortTitle: "Oldest first"
                    search: "invoice"
                    isFiltered: true

                    B.MenuItem { text: "Add a folder to scan..." }
                }
            }
        }
        Panel {
            ShelfView {
                anchors.fill: parent
                anchors.topMargin: 40
                title: "Nothing unused this long"
                items: gallery.empty

                ShelfFilterBar {
                    choices: [30, 90, 180, 365, -1]
                    age: -1
                    sortTitle: "Name"
                }
            }
        }
        Panel {
            ShelfView {
                anchors.fill: parent
                anchors.topMargin: 40
                title: "12 old files"
                items: gallery.moving
                isPreparing: true
                preparingText: "Moving to Trash"
                selectedBytes: 9800000000

                ShelfFilterBar {
                    choices: [30, 90, 180, 365]
                    age: 30
                    sortTitle: "Largest first"
                }
            }
        }
    }

    // A window of the smallest size, with the workspace's ground.
    component Panel: Rectangle {
        Layout.preferredWidth: 980
        Layout.preferredHeight: 700
        color: Glass.ground
        clip: true
    }
}
