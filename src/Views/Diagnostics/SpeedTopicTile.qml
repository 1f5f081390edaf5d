import QtQuick
import QtQuick.Templates as T
import Tovrel

// One topic of the Speed section: its picture over its title, filled while it is the selected one.
T.AbstractButton {
    id: tile

    property string title
    // The image asset's name.
    property string iconName
    property bool isSelected: false

    // 0 to 1 as the tile becomes the selected one.
    property real selectedAmount: isSelected ? 1 : 0

    implicitWidth: 86
    implicitHeight: 84
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.selected: isSelected
    function accessiblePressAction() {
        AccessibleClick.click(tile)
    }

    Behavior on selectedAmount {
        enabled: !Motion.reduce
        GlassMove {}
    }

    background: Rectangle {
        id: surface
        radius: 20
        color: DS.mixed("transparent", Glass.selected, Math.min(Math.max(tile.selectedAmount, 0), 1))

        FocusRing {
            target: surface
            shown: tile.visualFocus
        }
    }

    contentItem: Column {
        topPadding: (tile.height - 42 - 5 - caption.implicitHeight) / 2
        spacing: 5

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 42
            height: 42
            source: Assets.url(tile.iconName)
            sourceSize: Qt.size(84, 84)
            smooth: true
            mipmap: true
        }
        Text {
            id: caption
            objectName: "tileTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: tile.title
            font: SystemStyle.font(13, Font.Medium)
            color: DS.mixed(Glass.muted, Glass.text, Math.min(Math.max(tile.selectedAmount, 0), 1))
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }
}
