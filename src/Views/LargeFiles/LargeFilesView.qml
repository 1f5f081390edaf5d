import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Templates as T
import Tovrel

// The Files page: old files and duplicates on the item shelf, under two tabs and, for old files, the
// filter bar with its "More filters" menu of types, minimum sizes and added folders; the access prompt
// while access is missing and nothing has been scanned. The workspace gives the page its size and
// connects `remove` to its review of the selected files.
Item {
    id: page

    required property AppState appState
    // Where the tiles record their frames.
    property FrameStore frames
    // Kept clear at the top for the workspace's message.
    property real topClearance: 0
    // Whether the page is the one shown; each showing sets the view model's tab it shares with Junk.
    property bool isShown: true
    // The page has been shown at least once (it may be made ahead, hidden).
    property bool wasShown: false

    readonly property LargeFilesViewModel files: appState.largeFilesViewModel

    // While the folder chooser covers the page, the workspace takes the page out of the tree.
    readonly property bool isSheetOpen: folderSheet.visible
    // The window's overlay, where the folder chooser stands.
    readonly property Item overlay: T.Overlay.overlay

    signal remove()

    LargeFilesPresenter {
        id: presenter
        files: page.files
    }

    function noteShowing() {
        if (!isShown)
            return
        wasShown = true
        presenter.pageShown()
    }

    onIsShownChanged: {
        noteShowing()
        if (!isShown)
            folderSheet.close()
    }
    Component.onCompleted: noteShowing()

    Item {
        anchors.fill: parent
        anchors.topMargin: Math.max(presenter.topPadding(page.height), page.topClearance)
        anchors.bottomMargin: 154

        AccessPrompt {
            objectName: "accessPrompt"
            visible: presenter.showsAccessPrompt
            AccessibleSubtree.withdrawn: !visible
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 48)
            appState: page.appState
            title: "Files need your OK"
        }

        // Made when first needed on a shown page, so its tiles spring in when it appears.
        Loader {
            anchors.fill: parent
            active: !presenter.showsAccessPrompt && page.wasShown
            sourceComponent: ShelfView {
                objectName: "shelf"
                title: presenter.title
                items: presenter.items
                availableWidth: page.width
                frames: page.frames
                isPreparing: page.files.isMovingToTrash
                preparingText: "Moving to Trash"
                selectedBytes: page.files.selectedItemsBytes
                onToggled: (id) => presenter.toggle(id)
                onSelectAllClicked: presenter.selectAll()
                onRemoveClicked: page.remove()

                Column {
                    objectName: "header"
                    spacing: 14

                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 6

                        Repeater {
                            model: presenter.tabTitles

                            TabButton {
                                required property int index
                                required property string modelData

                                objectName: "tab" + index
                                text: Mnemonics.escaped(modelData)
                                picture: presenter.tabIcons[index]
                                isCurrent: presenter.currentTab === index
                                onClicked: presenter.chooseTab(index)
                            }
                        }
                    }

                    B.Label {
                        objectName: "duplicatesNote"
                        visible: presenter.isDuplicates
                        AccessibleSubtree.withdrawn: !visible
                        anchors.horizontalCenter: parent.horizontalCenter
                        height: 44
                        text: "Exact copies. Your originals stay put."
                        font: Glass.body
                        color: Glass.muted
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                    }

                    ShelfFilterBar {
                        id: filterBar
                        objectName: "filterBar"
                        visible: !presenter.isDuplicates
                        AccessibleSubtree.withdrawn: !visible
                        anchors.horizontalCenter: parent.horizontalCenter
                        choices: presenter.ageChoices
                        age: presenter.age
                        sortTitle: presenter.sortTitle
                        search: page.files.staleSearchText
                        isFiltered: presenter.isFiltered
                        onAgeChosen: (age) => presenter.chooseAge(age)
                        onSortClicked: presenter.nextSort()
                        onSearchEdited: (text) => presenter.search(text)

                        GlassMenu {
                            id: typeMenu
                            title: "Type"
                        }
                        GlassMenu {
                            id: sizeMenu
                            title: "Minimum size"
                        }
                        B.MenuSeparator {}
                        GlassMenuItem {
                            objectName: "addFolderItem"
                            text: "Add a folder to scan..."
                            Accessible.name: text
                            onTriggered: folderSheet.openAt(presenter.homeFolder)
                        }
                    }

                    B.Label {
                        objectName: "folderError"
                        visible: presenter.folderError !== ""
                        AccessibleSubtree.withdrawn: !visible
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: Math.min(implicitWidth, page.width - 96)
                        text: presenter.folderError
                        font: SystemStyle.font(13, Font.Normal)
                        color: Glass.amber
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        textFormat: Text.PlainText
                    }
                }

                MenuChoices {
                    menu: typeMenu
                    model: presenter.typeOptions
                    current: presenter.chosenType
                    onChosen: (index) => presenter.chooseType(index)
                }
                MenuChoices {
                    menu: sizeMenu
                    model: presenter.minimumSizeOptions
                    current: presenter.chosenMinimumSize
                    onChosen: (index) => presenter.chooseMinimumSize(index)
                }
                // After the type and size menus, the separator and "Add a folder to scan...".
                Instantiator {
                    model: presenter.folderTitles
                    onObjectAdded: (index, object) => filterBar.menu.insertItem(4 + index, object)
                    onObjectRemoved: (index, object) => filterBar.menu.removeItem(object)

                    delegate: GlassMenuItem {
                        required property int index
                        required property string modelData

                        objectName: "stopScanning" + index
                        text: Mnemonics.escaped(modelData)
                        Accessible.name: modelData
                        // The item leaves the menu as the folder goes, before the menu would close
                        // on its click: the menu closes first.
                        onTriggered: {
                            filterBar.menu.dismiss()
                            presenter.stopScanning(index)
                        }
                    }
                }
            }
        }
    }

    FolderChooserSheet {
        id: folderSheet
        objectName: "folderSheet"
        parent: page.overlay
        onChosen: folder => page.files.addCustomFolder(folder)
    }

    // One of the two tabs: its picture and title on a capsule that is filled while it is current. A tab
    // by kind, so it stays a page tab once a screen reader connects; the presenter, not a click,
    // makes it current.
    component TabButton: T.TabButton {
        id: tab

        property string picture
        property bool isCurrent: false
        // 0 to 1 as the tab becomes current, with the workspace's spring.
        property real currentAmount: isCurrent ? 1 : 0
        readonly property real fill: Math.min(Math.max(currentAmount, 0), 1)

        implicitWidth: implicitContentWidth + leftPadding + rightPadding
        implicitHeight: 52
        leftPadding: 12
        rightPadding: 18
        focusPolicy: Qt.StrongFocus
        checkable: false
        Accessible.role: Accessible.PageTab
        Accessible.name: Mnemonics.shown(text)
        Accessible.selected: isCurrent
        Accessible.onPressAction: AccessibleClick.click(tab)

        Behavior on currentAmount {
            GlassMove {}
        }

        contentItem: Row {
            spacing: 10

            Image {
                anchors.verticalCenter: parent.verticalCenter
                width: 34
                height: 34
                sourceSize: Qt.size(68, 68)
                source: Assets.url(tab.picture)
                smooth: true
                mipmap: true
                Accessible.ignored: true
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: Mnemonics.shown(tab.text)
                font: SystemStyle.font(15, Font.DemiBold)
                color: DS.mixed(Glass.muted, Glass.text, tab.fill)
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
        }

        background: Rectangle {
            id: capsule
            radius: height / 2
            color: DS.withOpacity(Glass.selected, tab.fill)

            FocusRing {
                target: capsule
                shown: tab.visualFocus
            }
        }
    }
}
