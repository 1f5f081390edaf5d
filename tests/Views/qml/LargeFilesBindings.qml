import QtQuick
import Tovrel

// Reads what the Files and Junk screens and the workspace read of the large-files view model, and
// calls it as they do, the folder chooser's choice included.
Item {
    id: root

    required property LargeFilesViewModel files

    readonly property string tab: files.selectedTab
    readonly property int staleCount: files.staleFiles.length
    readonly property int shownCount: files.filteredStaleFiles.count
    readonly property real shownBytes: files.filteredStaleTotalBytes
    readonly property bool nothingYet: files.staleFiles.length === 0 && files.duplicateGroups.length === 0
    readonly property real selectedBytes: files.selectedItemsBytes
    readonly property int selectedCount: files.selectedItemsCount
    readonly property int junkCount: files.junkItems.length
    readonly property var folders: files.customFolders
    readonly property var folderError: files.customFolderError
    readonly property bool scanningStale: files.isScanningStale
    readonly property bool hasScannedSystemData: files.hasCompletedSystemDataScan
    readonly property int planLineCount: files.trashPlan === undefined ? 0 : files.trashPlan.items.length
    readonly property string firstPlanCategory: planLineCount > 0 ? files.trashPlan.items[0].category : ""

    // What the Files page does with the folder its chooser gives.
    function addChosenFolder(folder) {
        files.addCustomFolder(folder)
    }

    function showJunk() {
        files.selectedTab = "System Data"
    }

    function chooseMinimumSize(megabytes) {
        files.minSizeMB = megabytes
        files.startScanStaleFiles()
    }

    function reviewAndMoveAllBut(excludedPath) {
        files.prepareTrashReview()
        files.startMoveReviewedItemsToTrash(files.trashPlan, [excludedPath])
    }

    Column {
        Repeater {
            model: root.files.filteredStaleFiles
            delegate: Text {
                required property string url
                required property string name
                required property int daysStale
                required property bool isSelected
                objectName: "stale-" + name
                text: name + " " + daysStale + (isSelected ? " selected" : "")
                function toggle() { root.files.toggleStaleFileSelection(url) }
            }
        }
        Repeater {
            model: root.files.extraCopies
            delegate: Text {
                required property string url
                required property string name
                required property string groupID
                required property bool isSelected
                objectName: "copy-" + name
                text: name + (isSelected ? " selected" : "")
                function toggle() { root.files.toggleDuplicateCopySelection(groupID, url) }
            }
        }
        Repeater {
            model: root.files.systemDataCategories
            delegate: Text {
                required property string category
                required property string description
                required property real totalBytes
                required property int itemCount
                required property bool areAllSelected
                objectName: "category-" + index
                required property int index
                text: category + " " + totalBytes + " " + itemCount + (areAllSelected ? " on" : " off")
                function toggle() { root.files.toggleSelectAllInCategory(category) }
            }
        }
    }
}
