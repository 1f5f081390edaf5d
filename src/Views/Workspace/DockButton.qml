import QtQuick
import QtQuick.Templates as T
import Tovrel

// One section button of the dock: the section's icon and title, growing while current, hovered or
// pulsing, with an amber badge of the bytes waiting for review there.
T.AbstractButton {
    id: button

    property dockEntry entry
    property bool isCurrent: false
    property bool pulse: false

    readonly property bool hasBadge: entry.badge !== ""
    readonly property real iconScale: Motion.reduce ? 1 : pulse ? 1.34 : hovered ? 1.26 : isCurrent ? 1.12 : 1

    implicitWidth: 94
    implicitHeight: 88
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus

    Accessible.role: Accessible.Button
    Accessible.name: entry.title
    Accessible.description: entry.accessibleDescription
    Accessible.selected: isCurrent
    function accessiblePressAction() {
        AccessibleClick.click(button)
    }

    contentItem: Item {
        Column {
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 5

            Image {
                objectName: "icon"
                anchors.horizontalCenter: parent.horizontalCenter
                width: 60
                height: 60
                source: button.entry.icon !== "" ? Assets.url(button.entry.icon) : ""
                sourceSize: Qt.size(120, 120)
                smooth: true
                mipmap: true
                transformOrigin: Item.Bottom
                scale: button.iconScale

                Behavior on scale {
                    enabled: !Motion.reduce
                    GlassMove {}
                }
            }

            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: button.entry.title
                font: SystemStyle.font(13, Font.Medium)
                color: button.isCurrent || button.hovered ? Glass.text : Glass.muted
                textFormat: Text.PlainText
                Accessible.ignored: true

                Behavior on color {
                    Ease {
                        duration: 200
                    }
                }
            }
        }

        FocusRing {
            target: focusShape
            shown: button.visualFocus
        }

        Rectangle {
            id: focusShape
            anchors.fill: parent
            radius: 18
            color: "transparent"
        }
    }

    background: Item {}

    // Over the icon's upper right.
    Rectangle {
        id: badge
        objectName: "badge"

        // Keeps the last text while it fades out.
        property string shownText

        x: (button.width - width) / 2 + 24
        y: -17
        width: label.implicitWidth + 16
        height: label.implicitHeight + 5
        radius: height / 2
        color: Glass.amber
        opacity: button.hasBadge ? 1 : 0
        scale: button.hasBadge || Motion.reduce ? 1 : 0.5
        visible: opacity > 0
        Accessible.ignored: true

        Binding on shownText {
            when: button.hasBadge
            value: button.entry.badge
            restoreMode: Binding.RestoreNone
        }

        Behavior on opacity {
            GlassMove {}
        }
        Behavior on scale {
            enabled: !Motion.reduce
            GlassMove {}
        }

        Text {
            id: label
            anchors.centerIn: parent
            text: badge.shownText
            font: SystemStyle.font(11, Font.Bold)
            color: Glass.onAmber
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }
}
