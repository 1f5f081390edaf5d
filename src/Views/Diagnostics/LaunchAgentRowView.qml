import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// One launch agent: scope icon, label with its start flags, program line, load state, reveal, and
// "Disable & Trash" for the user's own agents or "System Scope" for the others; a divider below.
ColumnLayout {
    id: row

    required property string key
    required property string label
    required property string scopeSymbol
    required property color scopeColor
    required property bool runAtLoad
    required property bool keepAlive
    required property string program
    required property string statusText
    required property int statusTone
    required property string plistPath
    required property bool canRemove
    required property bool isRemoving
    required property string removeAccessibleName
    required property string revealAccessibleName

    signal removeClicked

    objectName: "agent:" + key
    Accessible.role: Accessible.ListItem
    Accessible.name: label
    spacing: 8

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        Layout.bottomMargin: 4
        spacing: 10

        IconBadge {
            systemImage: row.scopeSymbol
            color: row.scopeColor
            size: 28
            cornerRadius: 7
        }
        ColumnLayout {
            Layout.fillWidth: true
            Layout.preferredWidth: 0
            spacing: 2

            RowLayout {
                Layout.fillWidth: true
                spacing: 6

                T.Label {
                    Layout.minimumWidth: 40
                    text: row.label
                    font: SystemStyle.font(13, Font.DemiBold)
                    color: SystemStyle.primaryLabel
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                StatusBadge {
                    objectName: "runAtLoad"
                    visible: row.runAtLoad
                    AccessibleSubtree.withdrawn: !visible
                    text: "RunAtLoad"
                    tone: BadgeTone.Advisory
                }
                StatusBadge {
                    objectName: "keepAlive"
                    visible: row.keepAlive
                    AccessibleSubtree.withdrawn: !visible
                    text: "KeepAlive"
                    tone: BadgeTone.Neutral
                }
                Item {
                    Layout.fillWidth: true
                }
            }
            ProgramLine {
                objectName: "program"
                Layout.fillWidth: true
                path: row.program
            }
        }
        StatusBadge {
            objectName: "loadState"
            text: row.statusText
            tone: row.statusTone
        }
        SymbolButton {
            objectName: "reveal"
            symbol: "folder"
            text: Mnemonics.escaped(row.revealAccessibleName)
            tooltip: "Reveal .plist in Finder"
            onClicked: FileManager.reveal(row.plistPath)
        }
        VarnelActionButtonStyle {
            objectName: "remove"
            visible: row.canRemove
            AccessibleSubtree.withdrawn: !visible
            enabled: !row.isRemoving
            text: Mnemonics.escaped("Disable & Trash")
            variant: VarnelActionButtonStyle.DestructiveTinted
            focusPolicy: Qt.StrongFocus
            Accessible.name: row.removeAccessibleName
            onClicked: row.removeClicked()
        }
        T.Label {
            visible: !row.canRemove
            AccessibleSubtree.withdrawn: !visible
            text: "System Scope"
            font: SystemStyle.font(SystemStyle.captionSize - 1, Font.Normal)
            color: SystemStyle.secondaryLabel
            textFormat: Text.PlainText
        }
    }
    Rectangle {
        objectName: "divider"
        Layout.fillWidth: true
        implicitHeight: 1
        color: DS.colors.borderSubtle
        Accessible.ignored: true
    }
}
