import QtQuick
import QtQuick.Layouts
import QtQuick.Controls.Basic as B
import Tovrel

// The Full Disk Access prompt that the Junk and Files pages show in place of their content while access
// is missing and nothing has been scanned: set access up (the onboarding comes back) or scan the
// folders without it.
ColumnLayout {
    id: prompt

    required property AppState appState
    property string title
    // Qt.AlignHCenter centres the prompt and the lines of its explanation; Qt.AlignLeft sets both left.
    property int alignment: Qt.AlignHCenter

    spacing: 10

    GlassTitle {
        objectName: "promptTitle"
        Layout.alignment: prompt.alignment
        Layout.preferredWidth: Math.min(implicitWidth, prompt.width)
        text: prompt.title
    }

    B.Label {
        objectName: "promptExplanation"
        Layout.alignment: prompt.alignment
        Layout.fillWidth: true
        Layout.maximumWidth: 440
        text: "Full Disk Access lets Tovrel look here without a permission window for every folder. Nothing leaves your Mac."
        font: Glass.body
        color: Glass.muted
        wrapMode: Text.Wrap
        horizontalAlignment: prompt.alignment === Qt.AlignHCenter ? Text.AlignHCenter : Text.AlignLeft
        textFormat: Text.PlainText
    }

    MainButtonStyle {
        objectName: "setUpAccessButton"
        Layout.alignment: prompt.alignment
        Layout.topMargin: 12
        text: "Set up access"
        onClicked: prompt.appState.presentFullDiskAccessSetup()
    }

    QuietButtonStyle {
        id: scanButton
        objectName: "scanWithoutAccessButton"
        Layout.alignment: prompt.alignment
        text: "Scan without it"
        onClicked: prompt.appState.startFullScan(true)

        GlassToolTip {
            visible: scanButton.hovered
            text: "macOS will ask about each folder"
        }
    }
}
