import QtQuick
import QtQuick.Templates as T
import Tovrel

// A toggle drawn as a sliding switch after its label; label and switch are one hit area.
T.Switch {
    id: control

    // 0 off to 1 on, springing between; the track colour mixes along it.
    property real onAmount: checked ? 1 : 0

    readonly property color offTrack: "#39414e"

    implicitWidth: leftPadding + implicitContentWidth + rightPadding
    implicitHeight: Math.max(implicitContentHeight, indicator.height) + topPadding + bottomPadding
    padding: 0
    spacing: 8
    rightPadding: indicator.width + spacing
    hoverEnabled: true

    Accessible.name: Mnemonics.shown(text)
    Accessible.checkable: true
    Accessible.checked: checked
    function accessiblePressAction() {
        AccessibleClick.click(control)
    }
    function accessibleToggleAction() {
        AccessibleClick.click(control)
    }

    Behavior on onAmount {
        Spring {
            response: 0.3
            dampingFraction: 0.8
        }
    }

    contentItem: Text {
        text: Mnemonics.shown(control.text)
        font: Glass.body
        color: Glass.text
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        Accessible.ignored: true
    }

    indicator: Rectangle {
        id: track
        x: control.width - width
        y: (control.height - height) / 2
        width: 48
        height: 28
        radius: height / 2
        color: DS.mixed(control.offTrack, Glass.blue, control.onAmount)

        Shadow {
            anchors.fill: knob
            source: knob
            color: Qt.rgba(0, 0, 0, 0.25)
            radius: 2
            offsetY: 1
        }
        Rectangle {
            id: knob
            readonly property real offX: 3
            readonly property real onX: track.width - width - 3
            // Under reduce motion the knob jumps; the track colour still changes smoothly.
            x: Motion.reduce ? (control.checked ? onX : offX) : offX + (onX - offX) * control.onAmount
            y: 3
            width: 22
            height: 22
            radius: 11
            color: "white"
        }
        FocusRing {
            target: track
            shown: control.visualFocus
        }
    }
}
