import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// "Highest CPU Usage" and "Highest RAM Usage" side by side; the RAM board by app or by single PID.
RowLayout {
    id: boards

    property DiagnosticsViewModel viewModel
    property ActivityListsState lists

    spacing: 14

    // While Tab walks the tiles they keep their places, so the focus is never taken away with a tile.
    Binding {
        target: boards.lists
        property: "areBoardsFocused"
        value: boards.FocusWithin.active
    }

    Board {
        objectName: "cpuBoard"
        title: "Highest CPU Usage"
        tiles: boards.lists.cpuTiles
        isRAMBoard: false
        accessory: Component {
            T.Label {
                text: "Multi-core %"
                font: DS.fonts.metric(11, Font.Medium)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
        }
    }
    Board {
        objectName: "ramBoard"
        title: "Highest RAM Usage"
        tiles: boards.lists.ramTiles
        isRAMBoard: true
        accessory: Component {
            SegmentedControl {
                objectName: "ramView"
                label: "RAM View"
                labelShown: false
                options: ["By App", "Single PID"]
                segmentsWidth: 145
                currentIndex: boards.viewModel && !boards.viewModel.groupRAMLeaderboardByApp ? 1 : 0
                onActivated: index => boards.viewModel.groupRAMLeaderboardByApp = index === 0
            }
        }
    }

    component Board: CardSurface {
        id: board

        property string title
        property var tiles
        property bool isRAMBoard
        property Component accessory

        text: title
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        padding: 18

        ColumnLayout {
            Layout.fillWidth: true
            spacing: 12

            RowLayout {
                Layout.fillWidth: true

                // Text, not a Label: a Label takes the role of its kind once a screen reader connects.
                Text {
                    Layout.fillWidth: true
                    text: board.title
                    font: SystemStyle.font(15.5, Font.Bold)
                    color: SystemStyle.primaryLabel
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Loader {
                    sourceComponent: board.accessory
                }
            }
            Repeater {
                model: board.tiles

                LeaderboardTileView {
                    Layout.fillWidth: true
                    onQuitClicked: boards.lists.quitTile(board.isRAMBoard, key)
                }
            }
        }
    }
}
