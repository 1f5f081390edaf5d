import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The full activity sheet: the activity page over the "Done" row, in the window's overlay, 1000 by
// 660 centred on the content below the menu bar and never larger than it, dimmed behind and dark
// whatever the desktop's scheme. Open it with open(). Return presses "Done" and Escape dismisses it; a
// click outside does not. No prompt of the page outlives it. Its palette reaches every control of the
// page (the alerts draw their own dark colours).
B.Dialog {
    id: sheet
    objectName: "activitySheet"

    property DiagnosticsViewModel viewModel
    property AppState appState

    // Assistive technologies name the sheet by its title; the page shows its own.
    title: "All activity"
    header: null
    // No button box, hidden or not, beside the content's one dialog node.
    footer: null
    // Its host makes it a child of the window's overlay (the sheet's own attached overlay follows its
    // parent, so it cannot name it itself); it stands over the content below the menu bar, the whole of
    // a plain window.
    readonly property Item windowContent: T.ApplicationWindow.contentItem
    readonly property Item contentArea: windowContent ? windowContent : parent
    readonly property rect frame: contentArea
                                  ? SheetPlacement.frame(Qt.rect(contentArea.x, contentArea.y, contentArea.width,
                                                                 contentArea.height), Qt.size(1000, 660))
                                  : Qt.rect(0, 0, 1000, 660)
    x: frame.x
    y: frame.y
    width: frame.width
    height: frame.height
    modal: true
    closePolicy: B.Popup.CloseOnEscape
    padding: 0

    palette {
        window: DS.colors.canvasBackground
        windowText: SystemStyle.primaryLabel
        base: DS.colors.cardInset
        alternateBase: DS.colors.cardSurface
        text: SystemStyle.primaryLabel
        placeholderText: SystemStyle.secondaryLabel
        button: DS.colors.buttonSecondaryFill
        buttonText: SystemStyle.primaryLabel
        brightText: SystemStyle.primaryLabel
        highlight: DS.colors.brandPrimary
        highlightedText: DS.colors.onAccent
        light: DS.colors.buttonSecondaryFill
        midlight: DS.colors.cardInset
        mid: DS.withOpacity("white", 0.35)
        dark: DS.withOpacity("white", 0.55)
        shadow: "black"
        toolTipBase: DS.colors.cardInset
        toolTipText: SystemStyle.primaryLabel
        link: DS.colors.brandPrimary
    }

    // Fades only: kept under reduce motion.
    enter: Transition {
        Ease {
            property: "opacity"
            from: 0
            to: 1
            duration: 180
        }
    }
    exit: Transition {
        Ease {
            property: "opacity"
            from: 1
            to: 0
            duration: 150
            curve: Motion.easeIn
        }
    }

    T.Overlay.modal: Rectangle {
        color: DS.withOpacity("black", 0.45)

        Behavior on opacity {
            Ease {
                duration: 180
            }
        }
    }

    background: Rectangle {
        color: DS.colors.canvasBackground
        radius: 12
        border.width: 1
        border.color: DS.colors.borderSubtle
    }

    onClosed: page.viewState.clearAll()

    contentItem: ColumnLayout {
        // The one dialog node: the popup's own item, which has no name offscreen or without a screen
        // reader at start, leaves the tree to it.
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.title
        AccessibleDialog.modal: true
        spacing: 0

        DiagnosticsView {
            id: page
            objectName: "activityPage"
            Layout.fillWidth: true
            Layout.fillHeight: true
            viewModel: sheet.viewModel
            appState: sheet.appState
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
}
