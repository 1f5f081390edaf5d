import QtQuick
import QtQuick.Layouts
import Tovrel

// The full activity sheet: the activity page over the "Done" row, 1000 by 660 over the window's content.
// Return presses "Done" and Escape dismisses it. No prompt of the page outlives it. The alerts draw their
// own dark colours.
ModalSheet {
    id: sheet
    objectName: "activitySheet"

    property DiagnosticsViewModel viewModel
    property AppState appState

    // Assistive technologies name the sheet by its title; the page shows its own.
    title: "All activity"
    preferredSize: Qt.size(1000, 660)

    onClosed: page.viewState.clearAll()

    DiagnosticsView {
        id: page
        objectName: "activityPage"
        Layout.fillWidth: true
        Layout.fillHeight: true
        viewModel: sheet.viewModel
        appState: sheet.appState
        isShown: sheet.visible
        onLeave: sheet.close()
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.margins: 14

        Item {
            Layout.fillWidth: true
        }
        VarnelActionButtonStyle {
            id: done
            objectName: "doneButton"
            text: "Done"
            variant: VarnelActionButtonStyle.Primary
            onClicked: sheet.close()
        }
    }

    // The window's default action while the sheet is up; blocked while one of its alerts is.
    Shortcut {
        sequences: ["Return", "Enter"]
        enabled: sheet.visible
        onActivated: done.clicked()
    }
}
