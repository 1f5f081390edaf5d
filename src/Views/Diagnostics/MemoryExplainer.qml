import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// Where the used memory goes: a headline with the memory in use, the four kinds of memory as cards in
// one row, and a note on why forcing the file cache out does harm.
CardSurface {
    id: explainer

    property DiagnosticsViewState viewState

    padding: 20
    text: Mnemonics.escaped(viewState.explainerHeadline)

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 14

        RowLayout {
            Layout.fillWidth: true

            T.Label {
                objectName: "explainerHeadline"
                Layout.fillWidth: true
                text: explainer.viewState.explainerHeadline
                font: SystemStyle.font(16, Font.Bold)
                color: SystemStyle.primaryLabel
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            T.Label {
                objectName: "explainerCaption"
                text: explainer.viewState.explainerCaption
                font: DS.fonts.metric(11.5, Font.Medium)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
        }
        // Always four columns, whatever the width.
        GridLayout {
            Layout.fillWidth: true
            columns: 4
            columnSpacing: 12
            rowSpacing: 12

            // By count rather than by list: a new sample keeps the cards and changes only their texts.
            Repeater {
                model: explainer.viewState.memoryKinds.length

                MemoryKindCardView {
                    required property int index
                    objectName: "memoryKind:" + kind.title
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    Layout.minimumWidth: 190
                    kind: explainer.viewState.memoryKinds[index]
                }
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: noteRow.implicitHeight + 24
            radius: 8
            color: DS.colors.cardInset
            border.width: 1
            border.color: DS.colors.borderSubtle

            RowLayout {
                id: noteRow
                anchors.fill: parent
                anchors.margins: 12
                spacing: 10

                Symbol {
                    Layout.alignment: Qt.AlignTop
                    Layout.topMargin: 1
                    name: "info.circle"
                    size: 14
                    color: DS.colors.brandPrimary
                }
                T.Label {
                    objectName: "memoryNote"
                    Layout.fillWidth: true
                    text: explainer.viewState.noteRichText
                    font: SystemStyle.font(12, Font.Normal)
                    wrapMode: Text.Wrap
                    textFormat: Text.RichText
                    Accessible.name: explainer.viewState.noteLead + explainer.viewState.noteBody
                }
            }
        }
    }
}
