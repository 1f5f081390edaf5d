import QtQuick
import QtQuick.Controls.Basic as B
import Tovrel

// Choices as items of a menu, from position `at` on, the current one checked. `model` gives their
// titles; choosing one only reports `chosen`: the screen makes it current, which checks it.
Instantiator {
    id: choices

    property B.Menu menu
    property int at: 0
    property int current: -1

    signal chosen(int index)

    onObjectAdded: (index, object) => menu.insertItem(at + index, object)
    onObjectRemoved: (index, object) => menu.removeItem(object)

    delegate: GlassMenuItem {
        id: item

        required property int index
        required property string modelData
        readonly property bool isCurrent: index === choices.current

        objectName: "choice:" + modelData
        text: Mnemonics.escaped(modelData)
        checkable: true
        checked: isCurrent
        Accessible.name: modelData
        onTriggered: choices.chosen(index)
        // A click flips `checked` on its own; whether the item is current alone decides it.
        onToggled: checked = Qt.binding(() => item.isCurrent)
    }
}
