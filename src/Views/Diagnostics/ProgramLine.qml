import QtQuick
import Tovrel

// A path on one line that can be selected and copied: elided in the middle until it has focus, then
// whole, so a selection copies the full path.
TextInput {
    id: line

    property string path

    TextMetrics {
        id: metrics
        font: line.font
        text: line.path
        elide: Text.ElideMiddle
        elideWidth: line.width
    }

    text: activeFocus ? path : metrics.elidedText
    readOnly: true
    selectByMouse: true
    persistentSelection: false
    clip: true
    font: SystemStyle.monospaced(11, Font.Normal)
    color: SystemStyle.secondaryLabel
    selectionColor: DS.withOpacity(DS.colors.brandPrimary, 0.45)
    selectedTextColor: SystemStyle.primaryLabel
    activeFocusOnTab: false
    Accessible.role: Accessible.StaticText
    Accessible.name: path
}
