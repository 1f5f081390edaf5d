import QtQuick
import QtQuick.Layouts
import Tovrel

// The settings window's content: the version with the update controls, and the Full Disk Access row,
// as a grouped form. Exactly 480 wide and as tall as its content; it keeps nothing of its own.
Rectangle {
    id: view
    objectName: "settingsView"

    required property AppUpdater updater
    required property AppState appState
    // This build's; tests show others.
    property string version: SettingsRules.version

    readonly property bool showsAccessOn: SettingsRules.showsAccessOn(appState.fullDiskAccessStatus)

    implicitWidth: 480
    implicitHeight: form.implicitHeight + 2 * form.y
    color: Glass.ground

    ColumnLayout {
        id: form
        x: 20
        y: 20
        width: view.width - 2 * x
        spacing: 0

        SectionHeading {
            text: "Updates"
        }

        FormGroup {
            FormRow {
                objectName: "versionRow"
                label: "Version"
                value: view.version

                Text {
                    objectName: "versionValue"
                    text: view.version
                    font: Glass.body
                    color: Glass.muted
                    horizontalAlignment: Text.AlignRight
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                    Layout.fillWidth: true
                    Accessible.ignored: true
                }
            }

            FormRow {
                visible: view.updater.isConfigured
                AccessibleSubtree.withdrawn: !visible
                hasHairline: true
                // The switch names itself.
                Accessible.ignored: true

                GlassSwitchStyle {
                    objectName: "automaticChecksSwitch"
                    text: "Check for updates automatically"
                    checked: view.updater.automaticallyChecks
                    Layout.fillWidth: true
                    onToggled: view.updater.automaticallyChecks = checked
                }
            }

            FormRow {
                visible: view.updater.isConfigured
                AccessibleSubtree.withdrawn: !visible
                hasHairline: true
                Accessible.ignored: true

                Item {
                    Layout.fillWidth: true
                }

                FormButton {
                    objectName: "checkNowButton"
                    text: "Check Now"
                    enabled: view.updater.canCheckForUpdates
                    onClicked: view.updater.checkForUpdates()
                }
            }
        }

        Footnote {
            text: "Checking for updates is the only time Tovrel goes online. Nothing about your files is sent."
        }

        SectionHeading {
            text: "Access"
            Layout.topMargin: 24
        }

        FormGroup {
            FormRow {
                objectName: "accessRow"
                label: "Full Disk Access"
                value: view.showsAccessOn ? "On" : ""

                Item {
                    Layout.fillWidth: true
                }

                Row {
                    objectName: "accessOn"
                    visible: view.showsAccessOn
                    spacing: 6

                    Symbol {
                        name: "checkmark.circle.fill"
                        color: SystemStyle.green
                        anchors.verticalCenter: parent.verticalCenter
                    }

                    Text {
                        text: "On"
                        font: Glass.body
                        color: SystemStyle.green
                        textFormat: Text.PlainText
                        anchors.verticalCenter: parent.verticalCenter
                        Accessible.ignored: true
                    }
                }

                FormButton {
                    objectName: "openSystemSettingsButton"
                    visible: !view.showsAccessOn
                    AccessibleSubtree.withdrawn: !visible
                    text: "Open System Settings"
                    onClicked: SystemSettingsLinks.openFullDiskAccess()
                }
            }
        }

        Footnote {
            text: "Needed to find old files, app leftovers and System Data. Everything is read on this Mac."
        }
    }

    component SectionHeading: Text {
        font: SystemStyle.font(15, Font.DemiBold)
        color: Glass.text
        textFormat: Text.PlainText
        Layout.leftMargin: 4
        Layout.bottomMargin: 8
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    // Rows on one rounded panel.
    component FormGroup: Rectangle {
        default property alias rows: rows.data

        color: Glass.panel
        radius: 10
        implicitHeight: rows.implicitHeight
        Layout.fillWidth: true

        ColumnLayout {
            id: rows
            width: parent.width
            spacing: 0
        }
    }

    // A row of a group: its label on the left, what it shows or offers on the right, named as one for
    // assistive technologies; rows after the first have a hairline above.
    component FormRow: Item {
        id: row

        property string label
        property string value
        property bool hasHairline: false
        default property alias content: line.data

        implicitHeight: 46
        Layout.fillWidth: true
        Accessible.role: Accessible.StaticText
        Accessible.name: SettingsRules.rowName(label, value)

        Rectangle {
            visible: row.hasHairline
            x: 14
            width: row.width - 14
            height: 1
            color: DS.withOpacity(Glass.text, 0.08)
        }

        RowLayout {
            id: line
            anchors.fill: parent
            anchors.leftMargin: 14
            anchors.rightMargin: 14
            spacing: 12

            Text {
                visible: row.label !== ""
                text: row.label
                font: Glass.body
                color: Glass.text
                textFormat: Text.PlainText
                Accessible.ignored: true
            }
        }
    }

    component FormButton: QuietButtonStyle {
        ink: enabled ? Glass.blue : SystemStyle.secondaryLabel
        rightPadding: 0
        leftPadding: 0
    }

    component Footnote: Text {
        font: SystemStyle.font(SystemStyle.calloutSize, Font.Normal)
        color: SystemStyle.secondaryLabel
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
        Layout.fillWidth: true
        Layout.topMargin: 8
        Layout.leftMargin: 4
        Layout.rightMargin: 4
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
