import QtQuick
import QtQuick.Controls.Basic as B
import Tovrel

// The Apps page: the applications offered for removal on the item shelf, under the filter bar with its
// "Show" menu; while the first scan has found nothing yet, a title with a spinner. The workspace gives
// the page its size and connects `remove` to its review of the ticked applications.
Item {
    id: page

    required property AppState appState
    // Where the tiles record their frames.
    property FrameStore frames
    // Kept clear at the top for the workspace's message.
    property real topClearance: 0

    signal remove()

    UnusedAppsPresenter {
        id: presenter
        apps: page.appState.unusedAppsViewModel
    }

    Item {
        id: area
        anchors.fill: parent
        anchors.topMargin: Math.max(presenter.topPadding(page.height), page.topClearance)
        anchors.bottomMargin: 154

        Column {
            objectName: "checking"
            visible: presenter.isChecking
            AccessibleSubtree.withdrawn: !visible
            anchors.centerIn: parent
            spacing: 18

            GlassTitle {
                id: checkingTitle
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Checking your apps"
            }
            B.BusyIndicator {
                anchors.horizontalCenter: parent.horizontalCenter
                running: presenter.isChecking && visible
                implicitWidth: 24
                implicitHeight: 24
                padding: 0
                palette.dark: Glass.muted
                Accessible.name: checkingTitle.text
            }
        }

        // Made when first needed, so its tiles spring in when it appears.
        Loader {
            anchors.fill: parent
            active: !presenter.isChecking
            sourceComponent: ShelfView {
                objectName: "shelf"
                title: presenter.title
                items: presenter.items
                availableWidth: page.width
                frames: page.frames
                isPreparing: page.appState.unusedAppsViewModel.isPreparingBulkUninstall
                preparingText: "Finding leftovers"
                selectedBytes: page.appState.unusedAppsViewModel.bulkSelectedBytes
                onToggled: (id) => presenter.toggle(id)
                onSelectAllClicked: presenter.selectAll()
                onRemoveClicked: page.remove()

                ShelfFilterBar {
                    id: filterBar
                    objectName: "filterBar"
                    choices: presenter.ageChoices
                    age: presenter.age
                    sortTitle: presenter.sortTitle
                    search: page.appState.unusedAppsViewModel.searchText
                    isFiltered: presenter.isFiltered
                    onAgeChosen: (age) => presenter.chooseAge(age)
                    onSortClicked: presenter.nextSort()
                    onSearchEdited: (text) => presenter.search(text)

                    MenuHeading {
                        text: "Show"
                    }
                }

                MenuChoices {
                    menu: filterBar.menu
                    at: 1
                    model: presenter.showOptions
                    current: presenter.shownOption
                    onChosen: (index) => presenter.chooseShowOption(index)
                }
            }
        }
    }
}
