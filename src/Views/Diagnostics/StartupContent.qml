import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import Tovrel

// The startup topic's content: the startup helpers, four rows before the list scrolls, and the way to
// the desktop's own list of login items.
ColumnLayout {
    id: content

    property SpeedViewState viewState
    // The height with the list down to one row: a short window gives way here, not under the dock.
    readonly property real shortestHeight: list.Layout.minimumHeight + spacing + loginItems.implicitHeight

    spacing: 6

    ListView {
        id: list
        objectName: "helperList"
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(count * 56, 228)
        Layout.maximumHeight: Layout.preferredHeight
        Layout.minimumHeight: Math.min(count, 1) * 56
        Layout.fillHeight: true
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: content.viewState.helpers

        // The row whose remove button had the focus last.
        property int focusedIndex: 0

        B.ScrollBar.vertical: B.ScrollBar {
            id: scrollBar
            policy: list.contentHeight > list.height ? B.ScrollBar.AlwaysOn : B.ScrollBar.AlwaysOff
            palette.mid: DS.withOpacity(Glass.text, 0.35)
            palette.dark: DS.withOpacity(Glass.text, 0.55)
            Accessible.ignored: true
        }

        delegate: StartupHelperRow {
            id: helperRow
            // Clear of the scroll bar while there is one, and of the list's clipped edge by the 3 pt
            // that a remove button's focus ring stands out.
            width: list.width - 3 - (scrollBar.policy === B.ScrollBar.AlwaysOn ? scrollBar.width + 3 : 0)
            viewState: content.viewState
            Component.onCompleted: DelegateTabOrder.place(helperRow, helperRow.index)
        }

        // A removed helper's button lost the focus (disabled, then gone) and left it on the list, or on
        // the list's current row: it goes to the helper now in that place, else to the way to the login
        // items, which moves up into the place of a removed last row.
        onCountChanged: Qt.callLater(content.keepFocusInTheList)
    }

    function keepFocusInTheList() {
        const focused = Window.window ? Window.window.activeFocusItem : null
        if (!focused || (focused !== list && focused.parent !== list.contentItem))
            return
        const row = list.itemAtIndex(list.focusedIndex)
        const button = row ? row.removeButton : null
        if (button && button.visible && button.enabled)
            button.forceActiveFocus(Qt.TabFocusReason)
        else
            loginItems.forceActiveFocus(Qt.TabFocusReason)
    }

    Item {
        Layout.fillWidth: true
        implicitHeight: loginItems.implicitHeight

        QuietButtonStyle {
            id: loginItems
            objectName: "loginItemsButton"
            x: -14
            text: "Open Login Items in System Settings"
            ink: Glass.muted
            focusPolicy: Qt.StrongFocus
            onClicked: content.viewState.openLoginItems()
        }
    }
}
