import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// One process: icon, name and role, PID, CPU, RAM, status, and reveal, Quit and force quit (or
// "Protected"). A process suspected of not responding is tinted.
Rectangle {
    id: row

    required property int pid
    required property string name
    required property string role
    required property string iconPath
    required property bool isKernelTask
    required property bool isTinted
    required property string pidText
    required property string cpuText
    required property color cpuColor
    required property string memoryText
    required property string statusText
    required property int statusTone
    required property bool canQuit
    required property string quitAccessibleName
    required property string forceQuitAccessibleName
    required property string forceQuitTooltip
    required property string revealAccessibleName
    required property string accessibleName

    signal quitClicked(bool force)

    objectName: "process:" + pid
    Accessible.role: Accessible.ListItem
    Accessible.name: accessibleName
    implicitHeight: cells.implicitHeight + 12
    radius: 8
    color: isTinted ? DS.withOpacity(DS.colors.critical, 0.08) : "transparent"

    RowLayout {
        id: cells
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        // Its preferred width is none, so every row splits its width as the column titles do.
        RowLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            Layout.minimumWidth: 0
            spacing: 8

            FileIconView {
                path: row.iconPath
                size: 22
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 0
                spacing: 2

                RowLayout {
                    Layout.fillWidth: true
                    spacing: 5

                    T.Label {
                        Layout.minimumWidth: 30
                        text: row.name
                        font: SystemStyle.font(13, Font.DemiBold)
                        color: SystemStyle.primaryLabel
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        textFormat: Text.PlainText
                    }
                    StatusBadge {
                        visible: row.isKernelTask
                        AccessibleSubtree.withdrawn: !visible
                        text: "System Thermal Guard"
                        tone: BadgeTone.Neutral
                    }
                    Item {
                        Layout.fillWidth: true
                    }
                }
                T.Label {
                    Layout.fillWidth: true
                    Layout.preferredWidth: 0
                    text: row.role
                    AccessibleSubtree.withdrawn: text === ""
                    font: SystemStyle.font(11, Font.Normal)
                    color: SystemStyle.secondaryLabel
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    textFormat: Text.PlainText
                }
            }
        }
        T.Label {
            Layout.preferredWidth: 66
            horizontalAlignment: Text.AlignRight
            text: row.pidText
            font: DS.fonts.metric(11.5, Font.Normal)
            color: SystemStyle.secondaryLabel
            textFormat: Text.PlainText
        }
        T.Label {
            Layout.preferredWidth: 78
            horizontalAlignment: Text.AlignRight
            text: row.cpuText
            font: DS.fonts.metric(12.5, Font.DemiBold)
            color: row.cpuColor
            textFormat: Text.PlainText
        }
        T.Label {
            Layout.preferredWidth: 92
            horizontalAlignment: Text.AlignRight
            text: row.memoryText
            font: DS.fonts.metric(12.5, Font.Medium)
            color: SystemStyle.primaryLabel
            textFormat: Text.PlainText
        }
        Item {
            Layout.preferredWidth: 108
            implicitHeight: Math.max(badge.implicitHeight, plain.implicitHeight)

            StatusBadge {
                id: badge
                anchors.centerIn: parent
                visible: row.statusTone >= 0
                AccessibleSubtree.withdrawn: !visible
                text: row.statusText
                tone: Math.max(row.statusTone, 0)
            }
            T.Label {
                id: plain
                anchors.centerIn: parent
                visible: row.statusTone < 0
                AccessibleSubtree.withdrawn: !visible
                text: row.statusText
                font: SystemStyle.font(SystemStyle.captionSize, Font.Normal)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
        }
        RowLayout {
            Layout.fillWidth: false
            Layout.preferredWidth: 126
            Layout.maximumWidth: 126
            spacing: 5

            Item {
                Layout.fillWidth: true
            }
            SymbolButton {
                objectName: "reveal"
                symbol: "folder"
                text: Mnemonics.escaped(row.revealAccessibleName)
                tooltip: "Reveal in Finder"
                onClicked: FileManager.reveal(row.iconPath)
            }
            PillButton {
                objectName: "quit"
                visible: row.canQuit
                AccessibleSubtree.withdrawn: !visible
                text: "Quit"
                Accessible.name: row.quitAccessibleName
                onClicked: row.quitClicked(false)
            }
            SymbolButton {
                objectName: "forceQuit"
                visible: row.canQuit
                AccessibleSubtree.withdrawn: !visible
                symbol: "xmark.octagon"
                ink: DS.colors.critical
                text: Mnemonics.escaped(row.forceQuitAccessibleName)
                tooltip: row.forceQuitTooltip
                onClicked: row.quitClicked(true)
            }
            T.Label {
                visible: !row.canQuit
                AccessibleSubtree.withdrawn: !visible
                text: "Protected"
                font: SystemStyle.font(SystemStyle.captionSize - 1, Font.Normal)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
        }
    }
}
