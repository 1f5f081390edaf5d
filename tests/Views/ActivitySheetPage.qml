import QtQuick
import QtQuick.Templates as T
import Tovrel

// A plain window with the activity sheet, open unless asked otherwise.
Rectangle {
    id: page

    required property DiagnosticsViewModel viewModel
    property bool opensSheet: true

    color: Glass.ground

    readonly property Item overlay: T.Overlay.overlay

    ActivitySheet {
        id: sheet
        parent: page.overlay
        viewModel: page.viewModel
    }

    // Popups open in a window: the page is given one after it is made.
    readonly property bool isInWindow: Window.window !== null

    onIsInWindowChanged: {
        if (isInWindow && opensSheet)
            Qt.callLater(sheet.open)
    }
}
