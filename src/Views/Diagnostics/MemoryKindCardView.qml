import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// One kind of memory: its title in its colour, its size, its share of the physical memory and what it
// is.
Rectangle {
    id: card

    // A MemoryKindCard.
    property var kind

    implicitWidth: column.implicitWidth + 28
    implicitHeight: column.implicitHeight + 28
    radius: 12
    color: DS.colors.cardInset
    border.width: 1
    border.color: DS.colors.borderSubtle

    ColumnLayout {
        id: column
        x: 14
        y: 14
        width: card.width - 28
        spacing: 6

        RowLayout {
            Layout.fillWidth: true

            T.Label {
                Layout.alignment: Qt.AlignBaseline
                text: card.kind.title
                font: SystemStyle.font(13, Font.DemiBold)
                color: card.kind.color
                textFormat: Text.PlainText
            }
            Item {
                Layout.fillWidth: true
            }
            T.Label {
                objectName: "bytes"
                Layout.alignment: Qt.AlignBaseline
                text: card.kind.bytesText
                font: DS.fonts.metric(14.5, Font.Bold)
                color: SystemStyle.primaryLabel
                textFormat: Text.PlainText
            }
        }
        T.Label {
            objectName: "percent"
            text: card.kind.percentText
            font: DS.fonts.metric(11, Font.Medium)
            color: SystemStyle.secondaryLabel
            textFormat: Text.PlainText
        }
        T.Label {
            Layout.fillWidth: true
            Layout.topMargin: 2
            text: card.kind.explanation
            font: SystemStyle.font(11.5, Font.Normal)
            color: SystemStyle.secondaryLabel
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
    }
}
