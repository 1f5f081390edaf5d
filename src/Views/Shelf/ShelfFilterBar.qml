import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import QtQuick.Controls.Basic as B
import Tovrel

// The bar above an item shelf: the age chips, the sort button, search (Ctrl+F opens it, Escape clears
// and closes it) and the "More filters" menu, whose items are the bar's children. The bar owns none of
// the values: it shows `age`, `sortTitle` and `search` and reports what the user chose.
RowLayout {
    id: bar

    // The ages offered, as UnusedAge raw values (days, −1 for never opened).
    property var choices: []
    // The chosen age; no chip is highlighted when it is not among the choices.
    property var age
    property string sortTitle
    property string search
    // The screen has filters beyond its defaults.
    property bool isFiltered: false
    // The user opened the search field; it stays open until Escape.
    property bool isSearching: false
    default property alias menuItems: moreMenu.contentData
    // For items the screen adds and removes while it runs (Menu.insertItem, Menu.removeItem).
    readonly property alias menu: moreMenu

    readonly property int chosenChip: ShelfFilterRules.chosenChip(choices, age)
    readonly property bool showsSearchField: ShelfFilterRules.showsSearchField(isSearching, search)

    signal ageChosen(int age)
    signal sortClicked()
    signal searchEdited(string text)

    implicitHeight: 44
    spacing: 10

    function openSearch() {
        isSearching = true
        searchField.forceActiveFocus()
    }

    Text {
        text: "Unused for"
        font: SystemStyle.font(14, Font.Normal)
        color: Glass.muted
        textFormat: Text.PlainText
        // The chips' group carries this name.
        Accessible.ignored: true
    }

    Rectangle {
        id: chipGroup
        objectName: "chips"
        implicitWidth: chipRow.implicitWidth + 8
        implicitHeight: chipRow.implicitHeight + 8
        radius: height / 2
        color: DS.rgb(0x1B2130)
        border.width: 1
        border.color: DS.withOpacity("white", 0.07)
        Accessible.role: Accessible.Grouping
        Accessible.name: "Unused for"

        // In a page made asynchronously the chips are made after the repeater counts them: the chosen
        // one is looked up again as each one is made.
        property int madeChips: 0
        readonly property Item chosenItem: madeChips > 0 ? chipRepeater.itemAt(bar.chosenChip) : null

        Shadow {
            anchors.fill: highlight
            source: highlight
            shown: highlight.visible
            color: Qt.rgba(0, 0, 0, 0.3)
            radius: 5
            offsetY: 2
        }
        Rectangle {
            id: highlight
            objectName: "highlight"
            visible: chipGroup.chosenItem !== null
            x: 4 + (chipGroup.chosenItem ? chipGroup.chosenItem.x : 0)
            y: 4
            width: chipGroup.chosenItem ? chipGroup.chosenItem.width : 0
            height: 34
            radius: height / 2
            color: Glass.thumb

            Behavior on x {
                enabled: !Motion.reduce
                GlassMove {}
            }
            Behavior on width {
                enabled: !Motion.reduce
                GlassMove {}
            }
        }

        Row {
            id: chipRow
            x: 4
            y: 4

            Repeater {
                id: chipRepeater
                model: bar.choices
                onItemAdded: chipGroup.madeChips++
                onItemRemoved: chipGroup.madeChips--

                // A radio button by kind, so it stays one once a screen reader connects.
                T.RadioButton {
                    id: chip

                    required property int index
                    required property int modelData
                    readonly property bool isChosen: index === bar.chosenChip

                    objectName: "chip" + modelData
                    text: Mnemonics.escaped(ShelfFilterRules.ageTitle(modelData))
                    implicitWidth: implicitContentWidth + leftPadding + rightPadding
                    implicitHeight: 34
                    leftPadding: 15
                    rightPadding: 15
                    checked: isChosen
                    autoExclusive: false
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: Mnemonics.shown(text)
                    Accessible.checkable: true
                    Accessible.checked: checked
                    function accessiblePressAction() {
                        AccessibleClick.click(chip)
                    }
                    function accessibleToggleAction() {
                        AccessibleClick.click(chip)
                    }
                    // The button's own toggle is replaced by the owner's choice.
                    onClicked: {
                        checked = Qt.binding(() => isChosen)
                        bar.ageChosen(modelData)
                    }

                    contentItem: Text {
                        text: Mnemonics.shown(chip.text)
                        font: SystemStyle.font(14, Font.DemiBold)
                        color: chip.isChosen ? Glass.text : Glass.muted
                        verticalAlignment: Text.AlignVCenter
                        textFormat: Text.PlainText
                        Accessible.ignored: true
                    }
                    background: Rectangle {
                        id: chipShape
                        radius: height / 2
                        color: "transparent"

                        FocusRing {
                            target: chipShape
                            shown: chip.visualFocus
                        }
                    }
                }
            }
        }
    }

    QuietButtonStyle {
        objectName: "sortButton"
        symbol: "arrow.up.arrow.down"
        text: Mnemonics.escaped(bar.sortTitle)
        implicitWidth: 130 + leftPadding + rightPadding
        Accessible.name: ShelfFilterRules.sortAccessibleName(bar.sortTitle)
        onClicked: bar.sortClicked()
    }

    B.TextField {
        id: searchField
        objectName: "searchField"
        visible: bar.showsSearchField
        AccessibleSubtree.withdrawn: !visible
        implicitWidth: 150
        implicitHeight: 36
        leftPadding: 14
        rightPadding: 14
        text: bar.search
        placeholderText: "Search"
        font: SystemStyle.font(14, Font.Normal)
        palette.text: Glass.text
        palette.placeholderText: Glass.muted
        palette.highlight: Glass.blue
        palette.highlightedText: Glass.onBlue
        Accessible.name: "Search"
        onTextEdited: bar.searchEdited(text)
        // The focus goes back to the magnifier that takes the field's place, instead of nowhere.
        Keys.onEscapePressed: {
            bar.searchEdited("")
            bar.isSearching = false
            searchButton.forceActiveFocus(Qt.ShortcutFocusReason)
        }

        background: Rectangle {
            radius: height / 2
            color: DS.rgb(0x1B2130)
            border.width: 1
            border.color: searchField.activeFocus ? Glass.blue : DS.withOpacity("white", 0.12)
        }
    }

    QuietButtonStyle {
        id: searchButton
        objectName: "searchButton"
        visible: !bar.showsSearchField
        AccessibleSubtree.withdrawn: !visible
        symbol: "magnifyingglass"
        Accessible.name: "Search"
        onClicked: bar.openSearch()
    }

    // Only while the magnifier shows, so it is dead with the field open, in a hidden or disabled bar
    // (behind a confirmation) too.
    Shortcut {
        sequences: [StandardKey.Find]
        enabled: searchButton.visible && searchButton.enabled
        onActivated: bar.openSearch()
    }

    T.AbstractButton {
        id: moreButton
        objectName: "moreFiltersButton"
        implicitWidth: 28
        implicitHeight: 28
        focusPolicy: Qt.StrongFocus
        Accessible.name: "More filters"
        function accessiblePressAction() {
            AccessibleClick.click(moreButton)
        }
        onClicked: {
            if (ShelfFilterRules.moreFiltersTapOpens(moreMenu.visible))
                moreMenu.popup(moreButton, 0, moreButton.height + 4)
            else
                moreMenu.close()
        }

        contentItem: Symbol {
            name: ShelfFilterRules.moreFiltersSymbol(bar.isFiltered)
            size: 16
            color: bar.isFiltered ? Glass.blue : Glass.muted
        }
        background: Rectangle {
            id: moreShape
            radius: height / 2
            color: "transparent"

            FocusRing {
                target: moreShape
                shown: moreButton.visualFocus
            }
        }
    }

    GlassMenu {
        id: moreMenu
        objectName: "moreFiltersMenu"
        title: "More filters"
        // A press on its button is left to the button, which closes the open menu: closed by the press,
        // the menu would open again on the click that follows.
        closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutsideParent
    }
}
