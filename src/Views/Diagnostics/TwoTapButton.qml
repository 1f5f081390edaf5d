import QtQuick
import Tovrel

// A row's destructive button: amber while its row is armed and waits for the confirming tap.
QuietButtonStyle {
    id: button

    property bool isArmed: false
    // The button's word and its row's name, as every row shows the same word.
    property string accessibleName
    property string tooltip

    // Escape on the armed button takes its first tap back.
    signal takenBack()

    fill: isArmed ? Glass.amber : Glass.track
    ink: isArmed ? Glass.onAmber : Glass.text
    focusPolicy: Qt.StrongFocus
    opacity: !enabled ? 0.5 : down ? 0.7 : 1

    Keys.onShortcutOverride: event => event.accepted = isArmed && event.key === Qt.Key_Escape
    Keys.onEscapePressed: event => {
        event.accepted = isArmed
        if (isArmed)
            takenBack()
    }

    Accessible.name: accessibleName
    Accessible.description: tooltip

    GlassToolTip {
        visible: button.hovered
        text: button.tooltip
    }
}
