import QtQuick
import QtQuick.Controls.Basic as B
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

    // With the sheet closed at first, the button that opens it, as the Speed page has.
    Loader {
        active: !page.opensSheet
        sourceComponent: B.Button {
            objectName: "opener"
            text: "All activity and findings"
            onClicked: sheet.open()
        }
    }

    // Popups open in a window: the page is given one after it is made.
    readonly property bool isInWindow: Window.window !== null

    onIsInWindowChanged: {
        if (isInWindow && opensSheet)
            Qt.callLater(sheet.open)
    }
}
