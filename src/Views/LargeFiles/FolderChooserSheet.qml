import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The folder chooser of the Files page, a sheet over the window's content: the folder shown as a path
// of crumbs after the enclosing-folder button, its subfolders, "Cancel" and "Open". Arrows select a
// subfolder, Return or a double click enters it (Return with none selected opens), Backspace or Alt+Up
// goes up with the folder left selected, Escape cancels. "Open" hands the folder the chooser holds to
// `chosen`. Open it with openAt().
ModalSheet {
    id: sheet

    readonly property FolderChooser chooser: folders

    signal chosen(url folder)

    function openAt(folder) {
        folders.open(folder)
        open()
    }

    // Return: into the selected subfolder, or, with none selected, the folder shown is chosen.
    function enterOrChoose() {
        if (!folders.enterSelected())
            choose()
    }

    function choose() {
        const folder = folders.chosenFolder
        close()
        chosen(folder)
    }

    title: "Choose Folder to Scan for Large, Stale & Duplicate Files"
    preferredSize: Qt.size(640, 480)
    focus: true

    onOpened: list.forceActiveFocus()
    onClosed: folders.close()

    FolderChooser {
        id: folders
        onSelectedIndexChanged: {
            if (selectedIndex >= 0)
                list.positionViewAtIndex(selectedIndex, ListView.Contain)
        }
        onFolderChanged: Qt.callLater(crumbs.positionViewAtEnd)
    }

    // Text, not a Label: a Label takes the role of its kind once a screen reader connects.
    Text {
        objectName: "folderSheetTitle"
        Layout.fillWidth: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 18
        text: sheet.title
        font: SystemStyle.font(17, Font.Bold)
        color: Glass.text
        elide: Text.ElideRight
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 14
        Layout.rightMargin: 20
        Layout.topMargin: 10
        spacing: 2

        QuietButtonStyle {
            objectName: "upButton"
            symbol: "arrow.up"
            Accessible.name: "Enclosing folder"
            enabled: folders.canGoUp
            opacity: enabled ? 1 : 0.4
            onClicked: folders.goUp()
        }

        ListView {
            id: crumbs
            objectName: "crumbs"
            Layout.fillWidth: true
            Layout.preferredHeight: 36
            orientation: ListView.Horizontal
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            model: folders.crumbs
            Accessible.role: Accessible.ToolBar
            Accessible.name: "Path"

            delegate: Row {
                id: crumb

                required property int index
                required property string modelData
                readonly property bool isShown: index === crumbs.count - 1

                height: crumbs.height

                Symbol {
                    visible: crumb.index > 0
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron.right"
                    size: 16
                    color: Glass.muted
                }
                // The folder shown is no button: it is where the sheet already is.
                Text {
                    visible: crumb.isShown
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 8
                    rightPadding: 8
                    text: crumb.modelData
                    font: SystemStyle.font(14, Font.DemiBold)
                    color: Glass.text
                    textFormat: Text.PlainText
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    AccessibleSubtree.withdrawn: !visible
                }
                QuietButtonStyle {
                    objectName: "crumb" + crumb.index
                    visible: !crumb.isShown
                    AccessibleSubtree.withdrawn: !visible
                    anchors.verticalCenter: parent.verticalCenter
                    leftPadding: 8
                    rightPadding: 8
                    text: Mnemonics.escaped(crumb.modelData)
                    onClicked: folders.goToCrumb(crumb.index)
                    onActiveFocusChanged: {
                        if (activeFocus)
                            crumbs.positionViewAtIndex(crumb.index, ListView.Contain)
                    }
                }
            }
        }
    }

    Rectangle {
        id: well
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        Layout.topMargin: 8
        radius: 10
        color: DS.colors.cardInset
        border.width: 1
        border.color: DS.colors.borderSubtle

        // A click beside the rows selects none.
        MouseArea {
            anchors.fill: parent
            Accessible.ignored: true
            onClicked: {
                folders.select(-1)
                list.forceActiveFocus()
            }
        }

        ListView {
            id: list
            objectName: "folderList"
            anchors.fill: parent
            anchors.margins: 6
            model: folders
            clip: true
            activeFocusOnTab: true
            keyNavigationEnabled: false
            boundsBehavior: Flickable.StopAtBounds
            Accessible.role: Accessible.List
            Accessible.name: "Folders"

            Keys.onUpPressed: event => {
                if (event.modifiers & Qt.AltModifier)
                    folders.goUp()
                else
                    folders.moveSelection(-1)
            }
            Keys.onDownPressed: event => {
                if (event.modifiers & Qt.AltModifier)
                    folders.enterSelected()
                else
                    folders.moveSelection(1)
            }
            Keys.onReturnPressed: sheet.enterOrChoose()
            Keys.onEnterPressed: sheet.enterOrChoose()
            Keys.onPressed: event => {
                if (event.key === Qt.Key_Backspace) {
                    folders.goUp()
                    event.accepted = true
                }
            }

            B.ScrollBar.vertical: B.ScrollBar {
                policy: B.ScrollBar.AsNeeded
                Accessible.ignored: true
            }

            delegate: FolderRow {
                required property int index
                required property string name

                objectName: "folderRow:" + name
                width: list.width - 10
                folderName: name
                isSelected: index === folders.selectedIndex
                isListFocused: list.activeFocus
                onClicked: {
                    folders.select(index)
                    list.forceActiveFocus()
                }
                onDoubleClicked: folders.enter(index)
            }
        }

        T.Label {
            objectName: "folderMessage"
            visible: text !== ""
            AccessibleSubtree.withdrawn: !visible
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 48)
            text: folders.message
            font: SystemStyle.font(14, Font.Normal)
            color: Glass.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        FocusRing {
            target: well
            shown: list.activeFocus
        }
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 14
        Layout.leftMargin: 20
        Layout.rightMargin: 20
        spacing: 10

        Item {
            Layout.fillWidth: true
        }
        // The window's own buttons, as on the confirmation panel.
        QuietButtonStyle {
            objectName: "cancelFolderButton"
            text: "Cancel"
            onClicked: sheet.close()
        }
        MainButtonStyle {
            objectName: "openFolderButton"
            text: "Open"
            enabled: folders.folder !== ""
            onClicked: sheet.choose()
        }
    }

    // One subfolder: its symbol and name; selected, it is filled (in the accent while the list has the
    // keyboard).
    component FolderRow: T.ItemDelegate {
        id: row

        // Not the control's text, which would make a "&" in a name a mnemonic.
        property string folderName
        property bool isSelected: false
        property bool isListFocused: false

        implicitHeight: 34
        leftPadding: 10
        rightPadding: 10
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        Accessible.role: Accessible.ListItem
        Accessible.name: folderName
        Accessible.selected: isSelected
        Accessible.onPressAction: AccessibleClick.click(row)

        contentItem: Row {
            spacing: 10

            Symbol {
                anchors.verticalCenter: parent.verticalCenter
                name: "folder"
                size: 18
                color: row.isSelected && row.isListFocused ? Glass.onBlue : Glass.blue
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                width: row.availableWidth - 28
                text: row.folderName
                font: SystemStyle.font(14, Font.Normal)
                color: row.isSelected && row.isListFocused ? Glass.onBlue : Glass.text
                elide: Text.ElideMiddle
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
        }

        background: Rectangle {
            radius: 7
            color: row.isSelected ? (row.isListFocused ? Glass.blue : Glass.selected)
                                  : (row.hovered ? DS.withOpacity("white", 0.05) : "transparent")
        }
    }
}
