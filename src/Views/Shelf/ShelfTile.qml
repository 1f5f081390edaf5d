import QtQuick
import QtQuick.Templates as T
import Tovrel

// One tile of the item shelf: the item's picture, name and detail, with a check badge while it is
// selected. A click or Space toggles it (through `clicked`); a right click or the Menu key asks for
// its context menu.
T.AbstractButton {
    id: tile

    // The item's path, its identity.
    property string path
    property string name
    property string detail
    // "app" for the application's own icon, "file" for the drawn document icon.
    property string picture: "file"
    property bool isSelected: false
    // How long after creation the tile springs in, ms; −1 shows it at once.
    property int entranceDelay: -1

    // 0 to 1 as the tile springs in, is selected, is hovered.
    property real appearance: entranceDelay < 0 ? 1 : 0
    property real selectedAmount: isSelected ? 1 : 0
    property real hoverAmount: hovered ? 1 : 0

    signal menuRequested(point position)

    implicitWidth: ShelfRules.tileWidth
    implicitHeight: ShelfRules.tileHeight
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    scale: 0.6 + 0.4 * appearance
    opacity: appearance

    Accessible.role: Accessible.Button
    Accessible.name: ShelfRules.tileAccessibleName(name, detail)
    Accessible.selected: isSelected
    function accessiblePressAction() {
        AccessibleClick.click(tile)
    }

    Component.onCompleted: {
        if (entranceDelay >= 0)
            entering.start()
    }

    SequentialAnimation {
        id: entering
        PauseAnimation {
            duration: Math.max(tile.entranceDelay, 0)
        }
        Spring {
            target: tile
            property: "appearance"
            to: 1
            response: 0.5
            dampingFraction: 0.8
        }
    }

    Behavior on selectedAmount {
        GlassMove {}
    }
    Behavior on hoverAmount {
        Ease {
            duration: 200
        }
    }

    Keys.onMenuPressed: tile.menuRequested(Qt.point(width / 2, height / 2))

    TapHandler {
        acceptedButtons: Qt.RightButton
        onTapped: (eventPoint) => tile.menuRequested(eventPoint.position)
    }

    // Its text only while shown: a new order rebinds every tile in sight, and laying out each one's
    // path again would cost more than the tile's own texts.
    GlassToolTip {
        objectName: "pathTip"
        visible: tile.hovered
        text: tile.hovered ? ShownNames.path(tile.path) : ""
    }

    background: Rectangle {
        id: surface
        radius: 24
        color: DS.mixed(DS.mixed("transparent", DS.withOpacity("white", 0.045), tile.hoverAmount), Glass.picked,
                        Math.min(Math.max(tile.selectedAmount, 0), 1))

        FocusRing {
            target: surface
            shown: tile.visualFocus
        }
    }

    contentItem: Column {
        topPadding: 14
        leftPadding: 6
        rightPadding: 6
        spacing: 2

        Item {
            width: parent.width - 12
            height: 84 + 8

            Item {
                objectName: "picture"
                anchors.horizontalCenter: parent.horizontalCenter
                y: Motion.reduce ? 0 : -4 * tile.hoverAmount
                width: 84
                height: 84
                scale: 1 - 0.08 * tile.selectedAmount

                Loader {
                    anchors.centerIn: parent
                    sourceComponent: tile.picture === "app" ? appIcon : fileIcon
                }
            }
        }

        Text {
            id: nameText
            objectName: "name"
            width: parent.width - 12
            // Cut once in the middle when it needs more than two lines, so its end stays.
            text: TwoLineText.cut(tile.name, font, width)
            font: ShelfRules.nameFont()
            color: Glass.text
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
        Text {
            objectName: "detail"
            width: parent.width - 12
            text: tile.detail
            font: ShelfRules.detailFont()
            color: Glass.muted
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            maximumLineCount: 1
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }

    // The check badge: a blue disc ringed in the selection colour, at the top right.
    Item {
        objectName: "badge"
        x: tile.width - 24 - width
        y: 8
        width: 28
        height: 28
        scale: 0.01 + 0.99 * tile.selectedAmount
        opacity: Math.min(Math.max(tile.selectedAmount, 0), 1)

        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: width / 2
            color: Glass.blue
            border.width: 3
            border.color: Glass.picked
        }
        Symbol {
            anchors.centerIn: parent
            name: "checkmark"
            size: 17
            font.bold: true
            color: Glass.onBlue
        }
    }

    Component {
        id: appIcon
        FileIconView {
            path: tile.path
            size: 84
        }
    }
    Component {
        id: fileIcon
        GlassFileIcon {
            path: tile.path
        }
    }
}
