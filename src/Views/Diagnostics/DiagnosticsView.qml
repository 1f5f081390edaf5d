import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Tovrel

// The full activity page: a scrolling column of its blocks in their fixed order, at most 1220 wide
// and centred, and the three alerts that confirm every quit and launch-agent removal it raises. It
// lies on the canvas of its host, whose rounded corners it leaves alone.
Item {
    id: page

    property DiagnosticsViewModel viewModel
    // Where the findings' Files and Apps fixes go.
    property AppState appState
    // Whether the page is on screen: hidden, its lists take in no sample.
    property bool isShown: true

    // A fix leaves the page for another section: the host closes it, before the section changes.
    signal leave

    readonly property alias viewState: state
    readonly property alias lists: lists
    readonly property real padding: 24
    readonly property real columnWidth: Math.min(width, 1220) - 2 * padding
    // The height that shows the whole page without scrolling.
    readonly property real contentHeight: scroller.contentHeight

    DiagnosticsViewState {
        id: state
        viewModel: page.viewModel
    }
    ActivityListsState {
        id: lists
        viewModel: page.viewModel
        appState: page.appState
        isShown: page.isShown
        onLeaveRequested: page.leave()
    }

    // A row that a quit, a removal or a sample takes away leaves its focus to the row now in its place.
    FocusKeeper {
        area: column
    }

    // A control reached from the keyboard is scrolled into view.
    Connections {
        target: page.Window.window

        function onActiveFocusItemChanged() {
            const item = page.Window.activeFocusItem
            let ancestor = item
            while (ancestor && ancestor !== column)
                ancestor = ancestor.parent
            if (!ancestor)
                return
            const margin = 12
            const top = item.mapToItem(scroller.contentItem, 0, 0).y
            const bottom = top + item.height
            if (top - margin < scroller.contentY)
                scroller.contentY = Math.max(0, top - margin)
            else if (bottom + margin > scroller.contentY + scroller.height)
                scroller.contentY = Math.min(scroller.contentHeight - scroller.height, bottom + margin - scroller.height)
        }
    }

    Flickable {
        id: scroller
        objectName: "activityScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * page.padding
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        B.ScrollBar.vertical: B.ScrollBar {
            objectName: "activityScrollBar"
            policy: scroller.contentHeight > scroller.height ? B.ScrollBar.AlwaysOn : B.ScrollBar.AlwaysOff
            Accessible.ignored: true
        }

        ColumnLayout {
            id: column
            objectName: "activityColumn"
            x: Math.round((scroller.width - page.columnWidth) / 2)
            y: page.padding
            width: page.columnWidth
            spacing: 16

            ActivityHeader {
                Layout.fillWidth: true
                viewModel: page.viewModel
                viewState: state
            }
            StatusBanner {
                objectName: "statusBanner"
                Layout.fillWidth: true
                visible: state.hasStatus
                AccessibleSubtree.withdrawn: !visible
                viewModel: page.viewModel
                viewState: state
            }
            TelemetryStrip {
                Layout.fillWidth: true
                viewModel: page.viewModel
                viewState: state
            }
            MemoryExplainer {
                Layout.fillWidth: true
                viewState: state
            }
            Leaderboards {
                Layout.fillWidth: true
                viewModel: page.viewModel
                lists: lists
            }
            FindingsSection {
                Layout.fillWidth: true
                lists: lists
            }
            DetailSection {
                Layout.fillWidth: true
                viewModel: page.viewModel
                lists: lists
            }
        }
    }

    ActivityAlert {
        objectName: "quitProcessAlert"
        isPending: state.isQuitProcessPending && page.visible
        texts: state.quitProcessTexts
        onConfirmed: state.confirm(DiagnosticsViewState.QuitProcess)
        onDismissed: state.clear(DiagnosticsViewState.QuitProcess)
    }
    ActivityAlert {
        objectName: "quitGroupAlert"
        isPending: state.isQuitGroupPending && page.visible
        texts: state.quitGroupTexts
        onConfirmed: state.confirm(DiagnosticsViewState.QuitProcessGroup)
        onDismissed: state.clear(DiagnosticsViewState.QuitProcessGroup)
    }
    ActivityAlert {
        objectName: "trashAgentAlert"
        isPending: state.isTrashAgentPending && page.visible
        texts: state.trashAgentTexts
        onConfirmed: state.confirm(DiagnosticsViewState.TrashAgent)
        onDismissed: state.clear(DiagnosticsViewState.TrashAgent)
    }
}
