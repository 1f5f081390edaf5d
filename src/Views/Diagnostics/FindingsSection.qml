import QtQuick
import QtQuick.Layouts
import Tovrel

// The plain-language findings, most severe first, each with the buttons of its fixes.
ColumnLayout {
    id: section

    property ActivityListsState lists

    spacing: 10

    // While Tab walks the fixes the cards stay, so the focus is never taken away with a card.
    Binding {
        target: section.lists
        property: "areFindingsFocused"
        value: section.FocusWithin.active
    }

    // Text, not a Label: a Label takes the role of its kind once a screen reader connects.
    Text {
        text: "Plain-English Diagnostics & Actionable Fixes"
        font: SystemStyle.font(16, Font.Bold)
        color: SystemStyle.primaryLabel
        textFormat: Text.PlainText
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Repeater {
        model: section.lists.findings

        FindingCardView {
            Layout.fillWidth: true
            onFixClicked: (index, title) => section.lists.handleFix(key, index, title)
        }
    }
}
