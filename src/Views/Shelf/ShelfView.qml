import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as B
import Qt5Compat.GraphicalEffects as GE
import Tovrel

// The item shelf of the Apps and Files screens: a large title, the screen's filters (children of the
// shelf), a scrolling grid of tiles and, when there are tiles, the remove and select-all buttons. The
// shelf owns no selection: a click reports the tile's id and the screen updates `items`.
Item {
    id: shelf

    property string title
    property ShelfItemModel items
    // The width the workspace gives the screen; it chooses the number of columns.
    property real availableWidth: width
    // Where tiles record their frames, under their ids.
    property FrameStore frames
    // The screen prepares or carries out the removal: the remove button waits and is disabled.
    property bool isPreparing: false
    property string preparingText: "Finding leftovers"
    // The size of the selection, in bytes.
    property double selectedBytes: 0
    // The filter bar and whatever the screen shows under the title.
    default property alias filters: filterColumn.data
    // The first tiles have sprung in; later ones show at once.
    property bool hasEntered: false

    readonly property int count: items ? items.count : 0
    readonly property int selectedCount: items ? items.selectedCount : 0
    readonly property int columns: ShelfRules.columns(count, availableWidth)
    readonly property int gridHeight: ShelfRules.gridHeight(count, columns)

    signal toggled(string id)
    signal selectAllClicked()
    signal removeClicked()

    implicitWidth: layout.implicitWidth + 48
    implicitHeight: layout.implicitHeight
    // A shelf that goes out of sight (its page left) ends its entrance.
    onVisibleChanged: {
        if (!visible)
            hasEntered = true
    }

    Timer {
        interval: ShelfRules.enteringTime
        running: !shelf.hasEntered
        onTriggered: shelf.hasEntered = true
    }

    ColumnLayout {
        id: layout
        anchors.fill: parent
        anchors.leftMargin: 24
        anchors.rightMargin: 24
        spacing: 0

        CrossfadingTitle {
            objectName: "title"
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: shelf.title
        }

        Column {
            id: filterColumn
            objectName: "filters"
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 16
        }

        Item {
            id: gridArea
            objectName: "gridArea"
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.minimumHeight: 0
            Layout.preferredHeight: shelf.gridHeight
            Layout.maximumHeight: shelf.gridHeight

            GridView {
                id: grid
                objectName: "grid"
                anchors.top: parent.top
                anchors.horizontalCenter: parent.horizontalCenter
                // A row that does not all fit ends after the first line of its names or through its
                // pictures, never with pictures whole and their names out of sight.
                height: ShelfRules.shownGridHeight(gridArea.height)
                width: shelf.columns * cellWidth
                cellWidth: ShelfRules.tileWidth + ShelfRules.columnSpacing
                cellHeight: ShelfRules.tileHeight + ShelfRules.rowSpacing
                topMargin: ShelfRules.gridPadding
                bottomMargin: ShelfRules.gridPadding
                clip: true
                boundsBehavior: Flickable.StopAtBounds
                model: shelf.items
                Accessible.role: Accessible.List
                Accessible.name: shelf.title
                // Empty, it would only say the title again under the heading.
                AccessibleSubtree.withdrawn: count === 0
                // The first and last 4 % of the height fade out, where effects draw.
                layer.enabled: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
                layer.effect: GE.OpacityMask {
                    maskSource: Rectangle {
                        width: grid.width
                        height: grid.height
                        gradient: Gradient {
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 0.04; color: "black" }
                            GradientStop { position: 0.96; color: "black" }
                            GradientStop { position: 1; color: "transparent" }
                        }
                    }
                }

                // Beside the tiles, not over the last column; shown at rest while there is more than
                // fits.
                B.ScrollBar.vertical: B.ScrollBar {
                    objectName: "scrollBar"
                    parent: gridArea
                    x: grid.x + grid.width
                    height: grid.height
                    policy: grid.contentHeight + grid.topMargin + grid.bottomMargin > grid.height + 1
                            ? B.ScrollBar.AlwaysOn : B.ScrollBar.AsNeeded
                    palette.mid: DS.withOpacity(Glass.text, 0.35)
                    palette.dark: DS.withOpacity(Glass.text, 0.55)
                    Accessible.ignored: true
                }

                add: Transition {
                    GlassMove {
                        property: "opacity"
                        from: 0
                        to: 1
                    }
                    GlassMove {
                        property: "scale"
                        from: Motion.reduce ? 1 : 0.5
                        to: 1
                    }
                }
                remove: Transition {
                    GlassMove {
                        property: "opacity"
                        to: 0
                    }
                    GlassMove {
                        property: "scale"
                        to: Motion.reduce ? 1 : 0.5
                    }
                }
                // A tile that moves or makes way while it still enters stops entering there: these end
                // its fade and growth too, or it would stay a faint, small ghost.
                move: Motion.reduce ? tileSettles : tileGlides
                displaced: Motion.reduce ? tileSettles : tileGlides

                Transition {
                    id: tileGlides
                    GlassMove {
                        properties: "x,y"
                    }
                    GlassMove {
                        properties: "opacity,scale"
                        to: 1
                    }
                }
                Transition {
                    id: tileSettles
                    PropertyAction {
                        properties: "opacity,scale"
                        value: 1
                    }
                }

                delegate: Item {
                    id: cell

                    required property int index
                    required property var model

                    width: grid.cellWidth
                    height: grid.cellHeight
                    // A removed tile fading out is no longer there.
                    AccessibleSubtree.withdrawn: index < 0
                    Component.onCompleted: DelegateTabOrder.place(cell, index)

                    ShelfTile {
                        id: tile
                        objectName: "tile:" + cell.model.id
                        anchors.horizontalCenter: parent.horizontalCenter
                        path: cell.model.id
                        name: cell.model.name
                        detail: cell.model.detail
                        picture: cell.model.picture
                        isSelected: cell.model.isSelected
                        entranceDelay: ShelfRules.entranceDelay(cell.index, shelf.hasEntered, Motion.reduce)
                        Tracked.key: cell.model.id
                        Tracked.store: shelf.frames

                        onClicked: shelf.toggled(cell.model.id)
                        onMenuRequested: (position) => contextMenu.show(tile, position, cell.model.id)
                        onActiveFocusChanged: {
                            if (activeFocus)
                                grid.positionViewAtIndex(cell.index, GridView.Contain)
                        }
                    }
                }
            }
        }

        RowLayout {
            objectName: "bar"
            visible: shelf.count > 0
            AccessibleSubtree.withdrawn: !visible
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6
            spacing: 8

            MainButtonStyle {
                id: removeButton
                objectName: "removeButton"
                text: Mnemonics.escaped(ShelfRules.removeTitle(shelf.selectedCount, shelf.selectedBytes,
                                                               shelf.isPreparing, shelf.preparingText))
                enabled: ShelfRules.isRemoveEnabled(shelf.selectedCount, shelf.isPreparing)
                onClicked: shelf.removeClicked()

                contentItem: RowLayout {
                    spacing: 8

                    B.BusyIndicator {
                        objectName: "progress"
                        visible: shelf.isPreparing
                        running: visible
                        padding: 0
                        implicitWidth: 18
                        implicitHeight: 18
                        palette.dark: removeButton.ink
                        Accessible.ignored: true
                    }
                    Text {
                        text: removeButton.text
                        font: SystemStyle.font(16, Font.DemiBold)
                        color: removeButton.ink
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        Accessible.ignored: true
                    }
                }
            }

            QuietButtonStyle {
                objectName: "selectAllButton"
                text: Mnemonics.escaped(ShelfRules.selectAllTitle(shelf.selectedCount, shelf.count))
                onClicked: shelf.selectAllClicked()
            }
        }

        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 0
        }
    }

    GlassMenu {
        id: contextMenu

        property string path

        function show(tile, position, path) {
            contextMenu.path = path
            contextMenu.title = tile.name
            popup(tile, position)
        }

        GlassMenuItem {
            objectName: "revealItem"
            text: "Show in Finder"
            onTriggered: FileManager.reveal(contextMenu.path)
        }
        GlassMenuItem {
            objectName: "openItem"
            text: "Open"
            onTriggered: FileManager.open(contextMenu.path)
        }
    }
}
