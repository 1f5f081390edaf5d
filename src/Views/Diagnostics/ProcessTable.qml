import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The column titles, which sort, and at most 80 process rows, drawn in the page's own scroll.
ColumnLayout {
    id: table

    property DiagnosticsViewModel viewModel
    property ActivityListsState lists

    spacing: 4

    // Under the pointer or the keyboard focus the rows keep their order, so a Quit does not move away
    // before its click and Tab goes on from the row it is on.
    HoverHandler {
        id: pointer
    }
    Binding {
        target: table.lists
        property: "isTableHovered"
        value: pointer.hovered
    }
    Binding {
        target: table.lists
        property: "isTableFocused"
        value: table.FocusWithin.active
    }

    RowLayout {
        Layout.fillWidth: true
        Layout.leftMargin: 8
        Layout.rightMargin: 8
        Layout.bottomMargin: 4
        spacing: 8

        Repeater {
            model: table.lists.columns

            Loader {
                id: cell
                required property var modelData

                Layout.fillWidth: modelData.width === 0
                Layout.preferredWidth: modelData.width
                sourceComponent: modelData.option === "" ? plainTitle : sortableTitle

                Component {
                    id: plainTitle
                    T.Label {
                        text: cell.modelData.title
                        horizontalAlignment: Text.AlignRight
                        font: SystemStyle.font(SystemStyle.captionSize, Font.DemiBold)
                        color: SystemStyle.secondaryLabel
                        textFormat: Text.PlainText
                    }
                }
                Component {
                    id: sortableTitle
                    T.Button {
                        id: title
                        readonly property bool isSorted: cell.modelData.option === table.lists.sortedColumn
                        objectName: "column:" + cell.modelData.option
                        text: Mnemonics.escaped(cell.modelData.title)
                        focusPolicy: Qt.StrongFocus
                        Accessible.name: cell.modelData.title
                        Accessible.description: isSorted ? table.lists.directionName : ""
                        function accessiblePressAction() {
                            AccessibleClick.click(title)
                        }
                        implicitHeight: titleRow.implicitHeight
                        onClicked: table.viewModel.toggleProcessSort(cell.modelData.option)

                        PointingHandCursor {}

                        contentItem: RowLayout {
                            id: titleRow
                            spacing: 3

                            Item {
                                visible: cell.modelData.alignment !== "leading"
                                Layout.fillWidth: true
                            }
                            Text {
                                text: cell.modelData.title
                                font: SystemStyle.font(SystemStyle.captionSize, Font.DemiBold)
                                color: SystemStyle.secondaryLabel
                                textFormat: Text.PlainText
                                Accessible.ignored: true
                            }
                            Symbol {
                                objectName: "chevron"
                                visible: title.isSorted
                                name: table.lists.chevronSymbol
                                size: 10
                                font.bold: true
                                color: DS.colors.brandPrimary
                            }
                            Item {
                                visible: cell.modelData.alignment !== "trailing"
                                Layout.fillWidth: true
                            }
                        }
                        background: Rectangle {
                            id: titleShape
                            radius: 3
                            color: "transparent"
                            FocusRing {
                                target: titleShape
                                shown: title.visualFocus
                            }
                        }
                    }
                }
            }
        }
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: DS.colors.borderSubtle
        Accessible.ignored: true
    }
    Repeater {
        model: table.lists.processRows

        ProcessRowView {
            Layout.fillWidth: true
            onQuitClicked: force => table.lists.quitProcess(pid, force)
        }
    }
}
