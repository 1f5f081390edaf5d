import QtQuick
import QtQuick.Controls
import Tovrel

// The Home page, below the glass object: ready to scan, scanning with the stage and a progress bar,
// or what the scan found with where to start.
Item {
    id: overview

    required property AppState appState
    property string stage: "home"
    property real progress: 0.06
    property string next

    // The next-step button asks for a section.
    signal start(string section)

    implicitHeight: Math.max(ready.implicitHeight, scanning.implicitHeight, result.implicitHeight)

    OverviewPresenter {
        id: presenter
        appState: overview.appState
        stage: overview.stage
        progress: overview.progress
        next: overview.next
    }

    HomeState {
        id: scanning
        objectName: "scanningState"
        screen: OverviewPresenter.Scanning

        CrossfadingTitle {
            objectName: "scanningTitle"
            width: Math.min(fullWidth.implicitWidth, scanning.width)
            anchors.horizontalCenter: parent.horizontalCenter
            text: presenter.title
        }

        Rectangle {
            objectName: "progressBar"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 260
            height: 6
            radius: 3
            color: Glass.track
            Accessible.role: Accessible.ProgressBar
            Accessible.name: "Scan progress"
            Accessible.description: presenter.progressDescription

            Rectangle {
                objectName: "progressFill"
                width: 260 * overview.progress
                height: parent.height
                radius: 3
                color: Glass.blue

                Behavior on width {
                    enabled: !Motion.reduce
                    Ease {
                        duration: 800
                        curve: Motion.easeInOut
                    }
                }
            }
        }
    }

    HomeState {
        id: result
        objectName: "resultState"
        screen: OverviewPresenter.Result

        HomeTitle {
            objectName: "resultTitle"
            text: presenter.title
        }

        MainButtonStyle {
            objectName: "startButton"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: presenter.startText !== ""
            AccessibleSubtree.withdrawn: !visible
            text: Mnemonics.escaped(presenter.startText)
            isDefault: true
            onClicked: overview.start(overview.next)
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 4

            Label {
                objectName: "diskText"
                anchors.verticalCenter: parent.verticalCenter
                text: presenter.diskText
                font: SystemStyle.font(14, Font.Normal)
                color: Glass.muted
            }

            QuietButtonStyle {
                objectName: "scanAgainButton"
                anchors.verticalCenter: parent.verticalCenter
                text: "Scan again"
                ink: "#8dbbff"
                    onClicked: presenter.scan()
            }

            QuietButtonStyle {
                objectName: "includeFoldersButton"
                anchors.verticalCenter: parent.verticalCenter
                visible: presenter.offersIncludeFolders
                AccessibleSubtree.withdrawn: !visible
                text: "Include my folders"
                ink: Glass.amber
                    onClicked: presenter.includeFolders()
            }
        }
    }

    HomeState {
        id: ready
        objectName: "readyState"
        screen: OverviewPresenter.Ready

        HomeTitle {
            objectName: "readyTitle"
            text: presenter.title
        }

        MainButtonStyle {
            objectName: "scanButton"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Scan my Mac"
            isDefault: true
            onClicked: presenter.scan()
        }
    }

    // How wide the title would be on one line, for centring it.
    GlassTitle {
        id: fullWidth
        visible: false
        text: presenter.title
        Accessible.ignored: true
    }

    // One of the three screens; the others fade out, take no input and leave the accessibility tree.
    component HomeState: Column {
        property int screen

        readonly property bool isShown: presenter.screen === screen

        x: 24
        width: overview.width - 48
        spacing: 20
        enabled: isShown
        opacity: isShown ? 1 : 0
        visible: opacity > 0
        AccessibleSubtree.withdrawn: !isShown

        Behavior on opacity {
            GlassMove {}
        }
    }

    component HomeTitle: GlassTitle {
        width: Math.min(implicitWidth, parent.width)
        anchors.horizontalCenter: parent.horizontalCenter
    }
}
