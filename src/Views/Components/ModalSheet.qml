import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// A sheet over the window's content below the menu bar: `preferredSize` centred on it and never larger,
// dimmed behind and dark whatever the desktop's scheme; its host makes it a child of the window's overlay.
// What it holds is laid out in one column, the one modal dialog node, named by `title`. Open it with
// open(); Escape closes it, a click outside does not. Its palette reaches every control inside.
B.Dialog {
    id: sheet

    property size preferredSize: Qt.size(1000, 660)
    default property alias content: column.data

    header: null
    // No button box, hidden or not, beside the content's one dialog node.
    footer: null
    // The sheet's own attached overlay follows its parent, so it cannot name it itself; it stands over
    // the content below the menu bar, the whole of a plain window.
    readonly property Item windowContent: T.ApplicationWindow.contentItem
    readonly property Item contentArea: windowContent ? windowContent : parent
    readonly property rect frame: contentArea
                                  ? SheetPlacement.frame(Qt.rect(contentArea.x, contentArea.y, contentArea.width,
                                                                 contentArea.height), preferredSize)
                                  : Qt.rect(0, 0, preferredSize.width, preferredSize.height)
    x: frame.x
    y: frame.y
    width: frame.width
    height: frame.height
    modal: true
    closePolicy: B.Popup.CloseOnEscape
    padding: 0

    // What had the keyboard focus before the sheet, to hand it back.
    property Item focusBefore: null

    onAboutToShow: focusBefore = column.Window.window ? column.Window.window.activeFocusItem : null
    // The dialog node takes the focus, so a screen reader says what opened; a sheet may then give it
    // to one of its controls.
    onOpened: column.forceActiveFocus()
    onClosed: {
        if (focusBefore && focusBefore.enabled && focusBefore.visible)
            focusBefore.forceActiveFocus()
        focusBefore = null
    }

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

    contentItem: ColumnLayout {
        id: column
        // The one dialog node: the popup's own item, which has no name offscreen or without a screen
        // reader at start, leaves the tree to it.
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.title
        AccessibleDialog.modal: true
        spacing: 0
    }
}
