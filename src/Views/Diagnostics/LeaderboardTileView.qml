import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// One entry of a leaderboard: icon, name and process count, then figures, Reveal and Quit over a bar that
// keeps a 5-point stub, and the entry's role.
Rectangle {
    id: tile

    required property string key
    required property string iconPath
    required property string title
    required property string subtitle
    required property string pillText
    required property string metricText
    required property string secondaryMetric
    required property real barFraction
    required property color barColor
    required property bool canQuit
    required property string revealAccessibleName
    required property string quitAccessibleName

    signal quitClicked

    objectName: "tile:" + key
    Accessible.role: Accessible.ListItem
    Accessible.name: title
    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: DS.colors.cardInset
    border.width: 1
    border.color: DS.colors.borderSubtle

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            FileIconView {
                path: tile.iconPath
                size: 20
            }
            // The title is as wide as its text, so the count follows it; the space left goes before
            // the figures.
            T.Label {
                objectName: "tileTitle"
                Layout.minimumWidth: 40
                Layout.preferredWidth: implicitWidth
                text: tile.title
                font: SystemStyle.font(13, Font.DemiBold)
                color: SystemStyle.primaryLabel
                elide: Text.ElideRight
                maximumLineCount: 1
                textFormat: Text.PlainText
            }
            Rectangle {
                objectName: "tilePill"
                implicitWidth: pill.implicitWidth + 12
                implicitHeight: pill.implicitHeight + 4
                radius: 5
                color: DS.colors.cardSurface

                T.Label {
                    id: pill
                    anchors.centerIn: parent
                    text: tile.pillText
                    font: SystemStyle.monospaced(10.5, Font.Medium)
                    color: SystemStyle.secondaryLabel
                    textFormat: Text.PlainText
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 4
            }
            T.Label {
                text: tile.metricText
                font: DS.fonts.metric(13, Font.Bold)
                color: tile.barColor
                textFormat: Text.PlainText
            }
            T.Label {
                visible: tile.secondaryMetric !== ""
                AccessibleSubtree.withdrawn: !visible
                text: tile.secondaryMetric
                font: DS.fonts.metric(11, Font.Medium)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
            PillButton {
                objectName: "reveal"
                text: "Reveal"
                Accessible.name: tile.revealAccessibleName
                onClicked: FileManager.reveal(tile.iconPath)
            }
            PillButton {
                objectName: "quit"
                visible: tile.canQuit
                AccessibleSubtree.withdrawn: !visible
                text: "Quit"
                ink: DS.colors.critical
                fill: DS.withOpacity(DS.colors.critical, 0.15)
                Accessible.name: tile.quitAccessibleName
                onClicked: tile.quitClicked()
            }
        }

        Item {
            id: bar
            Layout.fillWidth: true
            implicitHeight: 5
            Accessible.ignored: true

            Rectangle {
                anchors.fill: parent
                radius: height / 2
                color: DS.withOpacity(SystemStyle.primaryLabel, 0.08)
            }
            Rectangle {
                width: Math.max(bar.width * tile.barFraction, 5)
                height: parent.height
                radius: height / 2
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop {
                        position: 0
                        color: DS.withOpacity(tile.barColor, 0.75)
                    }
                    GradientStop {
                        position: 1
                        color: tile.barColor
                    }
                }
            }
        }

        T.Label {
            Layout.fillWidth: true
            text: tile.subtitle
            font: SystemStyle.font(11.5, Font.Normal)
            color: SystemStyle.secondaryLabel
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
    }
}
