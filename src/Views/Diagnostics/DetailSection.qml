import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The last card of the sheet: "View" switches between the process table, with its search box, sort
// menu and direction, and the launch-agent table with the Login Items link.
CardSurface {
    id: detail

    property DiagnosticsViewModel viewModel
    property ActivityListsState lists

    readonly property bool showsAgents: lists.showsAgents

    // Named by the table it shows.
    text: viewModel ? Mnemonics.escaped(viewModel.detailTab) : ""
    padding: 18

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        RowLayout {
            Layout.fillWidth: true

            SegmentedControl {
                objectName: "detailTabs"
                label: "View"
                options: detail.viewModel ? detail.viewModel.detailTabOptions : []
                segmentsWidth: 380 - 40
                currentIndex: detail.showsAgents ? 1 : 0
                onActivated: index => detail.viewModel.detailTab = options[index]
            }
            Item {
                Layout.fillWidth: true
            }
            VarnelActionButtonStyle {
                objectName: "openLoginItems"
                visible: detail.showsAgents
                AccessibleSubtree.withdrawn: !visible
                text: "Open Login Items Settings"
                symbol: "gearshape"
                variant: VarnelActionButtonStyle.Secondary
                focusPolicy: Qt.StrongFocus
                onClicked: detail.lists.openLoginItems()
            }
            RowLayout {
                visible: !detail.showsAgents
                AccessibleSubtree.withdrawn: !visible
                spacing: 8

                Rectangle {
                    implicitWidth: 220
                    implicitHeight: search.implicitHeight + 12
                    radius: 8
                    color: DS.colors.cardInset
                    border.width: 1
                    border.color: DS.colors.borderSubtle

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 9
                        anchors.rightMargin: 9
                        spacing: 6

                        Symbol {
                            name: "magnifyingglass"
                            size: 13
                            color: SystemStyle.secondaryLabel
                        }
                        B.TextField {
                            id: search
                            objectName: "processSearch"
                            Layout.fillWidth: true
                            placeholderText: "Search process, role, or PID…"
                            Accessible.name: placeholderText
                            text: detail.viewModel ? detail.viewModel.processSearchText : ""
                            font: SystemStyle.font(SystemStyle.calloutSize, Font.Normal)
                            color: SystemStyle.primaryLabel
                            placeholderTextColor: SystemStyle.secondaryLabel
                            background: null
                            padding: 0
                            onTextEdited: detail.viewModel.processSearchText = text
                        }
                    }
                }
                B.ComboBox {
                    id: sortMenu
                    objectName: "sortMenu"
                    Layout.preferredWidth: 130
                    implicitHeight: 30
                    leftPadding: 10
                    rightPadding: 24
                    model: detail.lists.sortMenuEntries
                    currentIndex: detail.lists.sortMenuIndex
                    font: SystemStyle.font(SystemStyle.calloutSize, Font.Normal)
                    Accessible.name: "Sort"
                    onActivated: index => detail.lists.chooseSortMenuEntry(index)

                    contentItem: Text {
                        text: sortMenu.displayText
                        font: sortMenu.font
                        color: SystemStyle.primaryLabel
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        Accessible.ignored: true
                    }
                    background: Rectangle {
                        id: sortShape
                        radius: 8
                        color: sortMenu.down ? DS.withOpacity(DS.colors.buttonSecondaryFill, 0.75)
                                             : DS.colors.buttonSecondaryFill
                        border.width: 1
                        border.color: DS.colors.borderSubtle
                        FocusRing {
                            target: sortShape
                            shown: sortMenu.visualFocus
                        }
                    }
                }
                VarnelActionButtonStyle {
                    objectName: "sortDirection"
                    symbol: detail.lists.directionSymbol
                    variant: VarnelActionButtonStyle.Secondary
                    focusPolicy: Qt.StrongFocus
                    Accessible.name: detail.lists.directionName
                    onClicked: detail.viewModel.processSortAscending = !detail.viewModel.processSortAscending
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: DS.colors.borderSubtle
            Accessible.ignored: true
        }
        LaunchAgentTable {
            visible: detail.showsAgents
            AccessibleSubtree.withdrawn: !visible
            Layout.fillWidth: true
            lists: detail.lists
        }
        ProcessTable {
            visible: !detail.showsAgents
            AccessibleSubtree.withdrawn: !visible
            Layout.fillWidth: true
            viewModel: detail.viewModel
            lists: detail.lists
        }
    }
}
