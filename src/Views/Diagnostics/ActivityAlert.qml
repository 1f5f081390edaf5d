import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// An in-window alert over the activity sheet that confirms one pending quit or removal. It opens when
// its prompt becomes pending and closes when the prompt goes; whatever closes it (Cancel, Escape, the
// action) clears the prompt through `dismissed`. It opens on "Cancel", and no button is the default, so
// Return never confirms by itself.
B.Dialog {
    id: alert

    property bool isPending: false
    // ConfirmationTexts of the prompt: title, message, actionTitle.
    property var texts

    signal confirmed()
    signal dismissed()

    title: texts ? texts.title : ""
    anchors.centerIn: T.Overlay.overlay
    width: T.Overlay.overlay ? Math.min(420, T.Overlay.overlay.width - 40) : 420
    modal: true
    closePolicy: B.Popup.CloseOnEscape
    padding: 20
    topPadding: 20

    // Whether the alert closes because its prompt went, which then needs no clearing.
    property bool isFollowing: false

    onIsPendingChanged: alert.follow()
    // Cleared as the alert starts to close, so a prompt raised while it fades out opens it again.
    onAboutToHide: {
        if (!isFollowing)
            alert.dismissed()
    }
    Component.onCompleted: alert.follow()
    // "Cancel" takes the focus, with its ring when a key raised the alert (FocusOrigin).
    onOpened: cancel.forceActiveFocus()

    function follow() {
        if (isPending && !opened)
            open()
        else if (!isPending && visible) {
            isFollowing = true
            close()
            isFollowing = false
        }
    }

    enter: Transition {
        Ease {
            property: "opacity"
            from: 0
            to: 1
            duration: 150
        }
    }
    exit: Transition {
        Ease {
            property: "opacity"
            from: 1
            to: 0
            duration: 120
            curve: Motion.easeIn
        }
    }

    T.Overlay.modal: Rectangle {
        color: DS.withOpacity("black", 0.3)

        Behavior on opacity {
            Ease {
                duration: 150
            }
        }
    }

    background: Item {
        // The click or key that raised the alert does not also answer it.
        InputGuard {
            objectName: "inputGuard"
            active: alert.visible
        }
        Shadow {
            anchors.fill: surface
            source: surface
            color: DS.withOpacity("black", 0.5)
            radius: 24
            offsetY: 8
        }
        Rectangle {
            id: surface
            anchors.fill: parent
            color: DS.colors.cardSurface
            radius: 12
            border.width: 1
            border.color: DS.colors.borderSubtle
        }
    }

    header: null
    // No button box, hidden or not, beside the content's one dialog node.
    footer: null

    contentItem: ColumnLayout {
        // The one dialog node: the popup's own item, which has no name offscreen or without a screen
        // reader at start, leaves the tree to it.
        Accessible.role: Accessible.Dialog
        Accessible.name: alert.title
        AccessibleDialog.modal: true
        spacing: 10

        B.Label {
            objectName: "alertTitle"
            Layout.fillWidth: true
            text: alert.title
            font: SystemStyle.font(15, Font.Bold)
            color: SystemStyle.primaryLabel
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        B.Label {
            objectName: "alertMessage"
            Layout.fillWidth: true
            text: alert.texts ? alert.texts.message : ""
            font: SystemStyle.font(13, Font.Normal)
            color: SystemStyle.secondaryLabel
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        RowLayout {
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 10

            Item {
                Layout.fillWidth: true
            }
            VarnelActionButtonStyle {
                id: cancel
                objectName: "alertCancel"
                text: "Cancel"
                variant: VarnelActionButtonStyle.Secondary
                onClicked: alert.close()
            }
            VarnelActionButtonStyle {
                objectName: "alertAction"
                text: alert.texts ? Mnemonics.escaped(alert.texts.actionTitle) : ""
                variant: VarnelActionButtonStyle.Destructive
                onClicked: {
                    // The action reads the prompt before the alert closes and clears it.
                    alert.confirmed()
                    alert.close()
                }
            }
        }
    }
}
