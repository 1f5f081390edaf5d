import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as B
import QtQuick.Templates as T
import Tovrel

// The confirmation of one removal over the whole workspace: a dim layer that takes every click and
// hover (a click cancels unless a move runs) and the card with the amount, the explanation, every
// planned line with its checkbox, "Move to Trash" (Return) and "Cancel" (Escape). It moves nothing:
// the workspace does, then takes the panel away. A leaving panel keeps what it showed.
Item {
    id: panel

    // The request shown; only the first one given counts.
    property alias request: confirmation.request
    property bool isMoving: false
    // Where the card stands, centred and at most as tall (its list gives way): the whole panel unless
    // told.
    property rect area: Qt.rect(0, 0, width, height)
    readonly property ConfirmRemovalModel model: confirmation

    // The move under way as the panel shows it: frozen once the panel leaves.
    property bool showsMoving: false

    signal cancelled
    signal confirmed(var kept)
    // The panel takes the keyboard focus from `opener`, the control that asked for the removal, and
    // gives it up as it leaves: its owner says where the focus goes then.
    signal opened(Item opener)
    signal closed

    Binding on showsMoving {
        when: panel.enabled
        value: panel.isMoving
        restoreMode: Binding.RestoreNone
    }

    function cancelUnlessMoving() {
        if (!panel.showsMoving)
            panel.cancelled()
    }

    Component.onCompleted: {
        panel.opened(Window.activeFocusItem)
        card.forceActiveFocus()
    }
    onEnabledChanged: {
        if (!enabled)
            panel.closed()
    }

    ConfirmRemovalModel {
        id: confirmation
    }

    MouseArea {
        objectName: "dim"
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.AllButtons
        Accessible.ignored: true
        onClicked: panel.cancelUnlessMoving()
        onWheel: wheel => wheel.accepted = true

        Rectangle {
            anchors.fill: parent
            color: "black"
            opacity: 0.6
        }
    }

    FocusScope {
        id: card
        objectName: "card"
        x: panel.area.x + (panel.area.width - width) / 2
        y: panel.area.y + (panel.area.height - height) / 2
        width: confirmation.cardWidth
        height: Math.min(content.implicitHeight + 24 + 16, panel.area.height)
        Accessible.role: Accessible.Dialog
        Accessible.name: confirmation.title
        AccessibleDialog.modal: true
        Keys.onEscapePressed: panel.cancelUnlessMoving()

        // The click or Return that opened the card does not also answer it.
        InputGuard {
            objectName: "inputGuard"
            active: panel.enabled
        }

        Behavior on width {
            enabled: !Motion.reduce
            GlassMove {}
        }

        Shadow {
            anchors.fill: background
            source: background
            color: Qt.rgba(0, 0, 0, 0.5)
            radius: 40
            offsetY: 24
        }

        Rectangle {
            id: background
            anchors.fill: parent
            radius: 30
            color: DS.rgb(0x222833)
            border.width: 1
            border.color: Qt.rgba(1, 1, 1, 0.08)
        }

        // Clicks on the card itself do not reach the dim layer.
        MouseArea {
            anchors.fill: parent
            hoverEnabled: true
            acceptedButtons: Qt.AllButtons
            Accessible.ignored: true
        }

        ColumnLayout {
            id: content
            x: 28
            y: 24
            width: card.width - 56
            height: card.height - 24 - 16
            spacing: 8

            Image {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: 116
                Layout.preferredHeight: 116
                source: Assets.url(confirmation.picture)
                sourceSize: Qt.size(232, 232)
                fillMode: Image.PreserveAspectFit
                smooth: true
                mipmap: true
                Accessible.ignored: true
            }

            // Text, not a Label: a Label takes the role of its kind once a screen reader connects.
            Text {
                objectName: "title"
                Layout.fillWidth: true
                text: confirmation.title
                font.family: FontFamilies.text
                font.pixelSize: 25
                font.weight: Font.Bold
                font.letterSpacing: -0.5
                color: Glass.text
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }

            T.Label {
                objectName: "explanation"
                Layout.fillWidth: true
                text: confirmation.explanation
                font: SystemStyle.font(15, Font.Normal)
                color: DS.rgb(0xB9C2D2)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Item {
                id: files
                objectName: "files"

                // 1 with the list shown, 0 hidden; the list fades and the card closes up together.
                property real shown: confirmation.showsFiles ? 1 : 0

                Layout.fillWidth: true
                Layout.topMargin: 8 * shown
                Layout.preferredHeight: confirmation.listHeight * shown
                Layout.fillHeight: true
                Layout.minimumHeight: confirmation.minimumListHeight * shown
                Layout.maximumHeight: confirmation.listHeight * shown
                opacity: shown
                visible: shown > 0
                AccessibleSubtree.withdrawn: !confirmation.showsFiles
                clip: true

                Behavior on shown {
                    enabled: !Motion.reduce
                    GlassMove {}
                }

                ListView {
                    id: list
                    objectName: "fileList"
                    width: parent.width
                    // Its full height while the card closes up, what the card leaves it otherwise.
                    height: files.shown > 0 ? Math.min(confirmation.listHeight, files.height / files.shown)
                                            : confirmation.listHeight
                    model: confirmation
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Accessible.role: Accessible.List
                    Accessible.name: "Files"

                    // The list itself tells where it stands.
                    B.ScrollBar.vertical: B.ScrollBar {
                        policy: B.ScrollBar.AsNeeded
                        Accessible.ignored: true
                    }

                    delegate: FileRow {
                        required property int index
                        required property string path
                        required property string shownPath
                        required property string size
                        required property bool isTicked
                        required property string accessibleName

                        objectName: "fileRow:" + path
                        // Clear of the scroll bar.
                        width: list.width - 10
                        fullPath: path
                        abbreviatedPath: shownPath
                        sizeText: size
                        isTickedNow: isTicked
                        Accessible.name: accessibleName
                        onToggled: confirmation.toggle(index)
                        onActiveFocusChanged: {
                            if (activeFocus)
                                list.positionViewAtIndex(index, ListView.Contain)
                        }
                    }
                }
            }

            MainButtonStyle {
                id: moveButton
                objectName: "moveButton"
                Layout.topMargin: 12
                fullWidth: true
                isDefault: true
                text: panel.showsMoving ? "Moving" : "Move to Trash"
                enabled: confirmation.hasChosen && !panel.showsMoving
                onClicked: panel.confirmed(confirmation.keptPaths)

                contentItem: Item {
                    implicitWidth: moveLabel.implicitWidth
                    implicitHeight: moveLabel.implicitHeight

                    Row {
                        id: moveLabel
                        anchors.centerIn: parent
                        spacing: 8

                        B.BusyIndicator {
                            objectName: "spinner"
                            anchors.verticalCenter: parent.verticalCenter
                            visible: panel.showsMoving
                            running: visible
                            padding: 0
                            implicitWidth: 18
                            implicitHeight: 18
                            palette.dark: moveButton.ink
                            Accessible.ignored: true
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: moveButton.text
                            font: SystemStyle.font(16, Font.DemiBold)
                            color: moveButton.ink
                            textFormat: Text.PlainText
                            Accessible.ignored: true
                        }
                    }
                }
            }

            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 4

                QuietButtonStyle {
                    objectName: "filesButton"
                    text: confirmation.showsFiles ? "Hide files" : "See every file"
                    enabled: !panel.showsMoving
                    onClicked: confirmation.showsFiles = !confirmation.showsFiles
                }
                QuietButtonStyle {
                    objectName: "cancelButton"
                    text: "Cancel"
                    enabled: !panel.showsMoving
                    onClicked: panel.cancelled()
                }
            }
        }
    }
}
