import QtQuick
import Tovrel

// A plain window with the activity sheet, open unless asked otherwise.
Rectangle {
    id: page

    required property DiagnosticsViewModel viewModel
    property bool opensSheet: true

    color: Glass.ground

    ActivitySheet {
        id: sheet
        viewModel: page.viewModel
    }

    // Popups open in a window: the page is given one after it is made.
    readonly property bool isInWindow: Window.window !== null

    onIsInWindowChanged: {
        if (isInWindow && opensSheet)
            Qt.callLater(sheet.open)
    }
}
