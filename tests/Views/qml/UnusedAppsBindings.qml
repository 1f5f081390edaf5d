import QtQuick
import Tovrel

// Reads what the Apps screen and the workspace read of the unused-apps view model, and writes back as
// they do.
Item {
    id: root

    required property UnusedAppsViewModel apps

    readonly property int appCount: apps.apps.count
    readonly property int shownCount: apps.selectableFilteredApps.count
    readonly property bool completed: apps.hasCompletedAppScan
    readonly property real selectedBytes: apps.bulkSelectedBytes
    readonly property bool allSelected: apps.areAllFilteredSelectedForBulk
    readonly property bool ageIsUndefined: apps.age === undefined
    readonly property var filters: apps.filterOptions
    readonly property var orders: apps.sortOrderOptions
    readonly property int previewCount: apps.bulkPlannedPreview.count
    readonly property var banner: apps.statusBannerMessage

    // The screen's sort button: always the default direction, then the next order.
    function nextSort() {
        apps.sortAscending = false
        apps.sortOrder = apps.sortOrder === "Size" ? "Last Opened"
                       : apps.sortOrder === "Last Opened" ? "Name" : "Size"
    }

    function tick(index) {
        apps.toggleBulkSelection(shown.itemAt(index).appID)
    }

    // The workspace's review: prepare, take the lines, untick the leftovers, confirm.
    function removeTickedWithoutLeftovers() {
        apps.startPrepareBulkUninstallPreview()
        apps.showingBulkUninstallSheet = false
        const unticked = []
        for (let i = 0; i < lines.count; ++i) {
            if (lines.itemAt(i).category !== "Application Bundle")
                unticked.push(lines.itemAt(i).path)
        }
        apps.startExecuteBulkUninstall(unticked)
    }

    Column {
        Repeater {
            id: shown
            model: root.apps.selectableFilteredApps
            delegate: Text {
                required property string id
                required property string name
                required property real sizeBytes
                required property var lastUsedDate
                required property bool isBulkSelected
                readonly property string appID: id
                objectName: "app-" + name
                text: name + (isBulkSelected ? " ticked" : "") + (lastUsedDate === undefined ? ", never" : "")
            }
        }
        Repeater {
            id: lines
            model: root.apps.bulkPlannedPreview
            delegate: Item {
                required property string path
                required property string category
            }
        }
    }
}
