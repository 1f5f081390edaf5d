import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as B
import Tovrel

// The Junk page: the System Data findings, one switch per category, and the button that clears what is
// switched on; while a scan runs a title with a spinner, and the access prompt while access is missing
// and nothing has been scanned. The workspace gives the page its column and connects `clear` to its
// review of the selected junk.
Item {
    id: page

    required property AppState appState
    // Handed to every page by the workspace; this one has no tiles to record.
    property FrameStore frames
    // Whether the page is the one shown; each showing sets the view model's tab it shares with Files.
    property bool isShown: true

    signal clear()

    implicitWidth: 440
    implicitHeight: content.implicitHeight

    JunkPresenter {
        id: presenter
        files: page.appState.largeFilesViewModel
    }

    onIsShownChanged: {
        if (isShown)
            presenter.pageShown()
    }
    Component.onCompleted: {
        if (isShown)
            presenter.pageShown()
    }

    ColumnLayout {
        id: content
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        AccessPrompt {
            objectName: "accessPrompt"
            visible: presenter.content === JunkPresenter.AccessPrompt
            AccessibleSubtree.withdrawn: !visible
            Layout.fillWidth: true
            appState: page.appState
            title: "Junk needs your OK"
            alignment: Qt.AlignLeft
        }

        GlassTitle {
            id: title
            objectName: "junkTitle"
            visible: presenter.content !== JunkPresenter.AccessPrompt
            AccessibleSubtree.withdrawn: !visible
            Layout.fillWidth: true
            text: presenter.title
        }

        B.BusyIndicator {
            objectName: "spinner"
            visible: presenter.content === JunkPresenter.Scanning
            AccessibleSubtree.withdrawn: !visible
            running: visible
            implicitWidth: 20
            implicitHeight: 20
            padding: 0
            palette.dark: Glass.muted
            Accessible.name: title.text
        }

        B.Label {
            objectName: "subtitle"
            visible: presenter.subtitle !== "" && presenter.content !== JunkPresenter.AccessPrompt
            AccessibleSubtree.withdrawn: !visible
            Layout.fillWidth: true
            text: presenter.subtitle
            font: Glass.body
            color: Glass.muted
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }

        Column {
            objectName: "rows"
            visible: presenter.content === JunkPresenter.Findings
            AccessibleSubtree.withdrawn: !visible
            Layout.fillWidth: true
            topPadding: 8
            bottomPadding: 8

            Repeater {
                model: presenter.rows

                GlassSwitchStyle {
                    id: row

                    required property string category
                    required property string shortName
                    required property string note
                    required property string helpText
                    required property string sizeText
                    required property bool isOn
                    required property string accessibleName

                    objectName: "switch:" + category
                    width: parent.width
                    implicitHeight: Math.max(54, implicitContentHeight)
                    checked: isOn
                    Accessible.name: accessibleName
                    Accessible.description: helpText
                    onToggled: {
                        presenter.toggleCategory(category)
                        // The click flipped `checked` on its own; the view model alone decides it.
                        checked = Qt.binding(() => row.isOn)
                    }

                    GlassToolTip {
                        visible: row.hovered
                        text: row.helpText
                    }

                    contentItem: RowLayout {
                        Column {
                            Layout.fillWidth: true
                            spacing: 1

                            Text {
                                width: parent.width
                                text: row.shortName
                                font: SystemStyle.font(16, Font.Medium)
                                color: Glass.text
                                elide: Text.ElideRight
                                textFormat: Text.PlainText
                                Accessible.ignored: true
                            }
                            Text {
                                visible: row.note !== ""
                                width: parent.width
                                text: row.note
                                font: SystemStyle.font(12, Font.Normal)
                                color: Glass.muted
                                wrapMode: Text.Wrap
                                textFormat: Text.PlainText
                                Accessible.ignored: true
                            }
                        }
                        Text {
                            Layout.rightMargin: 8
                            text: row.sizeText
                            font: Glass.body
                            color: Glass.muted
                            textFormat: Text.PlainText
                            Accessible.ignored: true
                        }
                    }
                }
            }
        }

        MainButtonStyle {
            objectName: "clearButton"
            visible: presenter.content === JunkPresenter.Findings
            AccessibleSubtree.withdrawn: !visible
            text: Mnemonics.escaped(presenter.clearTitle)
            enabled: presenter.canClear
            onClicked: page.clear()
        }
    }
}
