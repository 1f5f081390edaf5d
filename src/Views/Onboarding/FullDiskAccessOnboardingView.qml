import QtQuick
import QtQuick.Layouts
import Tovrel

// The first-run screen while Full Disk Access is missing, in place of the workspace: why the access
// helps, the way to the settings, and three ways on. Its presenter checks access every 1.5 seconds for
// as long as the screen exists. It paints no ground of its own: the root view's shows through.
Item {
    id: screen
    objectName: "fullDiskAccessOnboarding"

    required property AppState appState
    readonly property FullDiskAccessOnboardingPresenter presenter: onboardingPresenter

    FullDiskAccessOnboardingPresenter {
        id: onboardingPresenter
        objectName: "onboardingPresenter"
        appState: screen.appState
    }

    PointerTracker {
        id: pointer
        objectName: "onboardingPointer"
    }

    HoverHandler {
        onPointChanged: {
            if (hovered && screen.width > 0 && screen.height > 0)
                pointer.move(Qt.point(point.position.x / screen.width, point.position.y / screen.height))
        }
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 80, 640)
        spacing: 0

        GlassObject {
            objectName: "onboardingGlass"
            kind: "home"
            pointer: pointer
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: onboardingPresenter.glassWidth(screen.height)
            Layout.preferredHeight: Layout.preferredWidth
        }

        GlassTitle {
            objectName: "onboardingTitle"
            text: "One switch to get started"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            Layout.topMargin: 12
        }

        Text {
            objectName: "onboardingReason"
            text: "Full Disk Access lets Tovrel find old files, app leftovers and System Data. Everything stays on this Mac."
            font: Glass.body
            color: Glass.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: 480
            Layout.topMargin: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        MainButtonStyle {
            objectName: "openSettingsButton"
            text: "Open Settings"
            isDefault: true
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 14
            onClicked: onboardingPresenter.openSettings()
        }

        Text {
            objectName: "onboardingHint"
            text: onboardingPresenter.hint
            font: SystemStyle.font(14, Font.Normal)
            color: onboardingPresenter.isHintAmber ? Glass.amber : Glass.muted
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent.width
            Layout.topMargin: 12
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }

        Row {
            spacing: 2
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 6

            QuietButtonStyle {
                objectName: "switchedOnButton"
                text: "I switched it on"
                onClicked: onboardingPresenter.check()
            }

            HintedQuietButton {
                objectName: "notInListButton"
                text: "Not in the list?"
                hint: "Shows Tovrel in Finder so you can drag it into the list"
                onClicked: onboardingPresenter.revealApplication()
            }

            HintedQuietButton {
                objectName: "continueWithoutButton"
                text: "Continue without it"
                hint: "You can still review apps and check speed"
                onClicked: onboardingPresenter.continueWithoutAccess()
            }
        }
    }

    // A quiet button whose tooltip also describes it to assistive technologies.
    component HintedQuietButton: QuietButtonStyle {
        id: button

        property string hint

        Accessible.description: hint

        GlassToolTip {
            visible: button.hovered
            text: button.hint
        }
    }
}
