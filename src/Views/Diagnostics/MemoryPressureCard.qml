import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// Memory pressure as a badge, the memory in use of the physical total, swap, and the kinds of memory
// in one bar.
CardSurface {
    id: card

    property DiagnosticsViewState viewState

    padding: 18
    // Names the card's group too.
    text: "Memory Pressure"

    ColumnLayout {
        Layout.fillWidth: true
        Layout.fillHeight: true
        Layout.minimumHeight: 110
        spacing: 12

        RowLayout {
            Layout.fillWidth: true

            CardTitle {
                text: card.text
            }
            Item {
                Layout.fillWidth: true
            }
            StatusBadge {
                objectName: "pressureBadge"
                text: card.viewState.pressureBadgeText
                tone: card.viewState.pressureBadgeTone
                showLeadingDot: true
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 6

            T.Label {
                objectName: "memoryUsed"
                Layout.alignment: Qt.AlignBaseline
                text: card.viewState.memoryUsedText
                font: DS.fonts.metric(24, Font.Bold)
                color: SystemStyle.primaryLabel
                textFormat: Text.PlainText
            }
            T.Label {
                objectName: "memoryTotal"
                Layout.alignment: Qt.AlignBaseline
                text: card.viewState.memoryTotalText
                font: DS.fonts.metric(12, Font.Medium)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
            Item {
                Layout.fillWidth: true
            }
            T.Label {
                objectName: "swap"
                Layout.alignment: Qt.AlignBaseline
                text: card.viewState.swapText
                font: DS.fonts.metric(11, Font.Medium)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 2
        }
        SegmentedUsageBar {
            objectName: "memoryBar"
            Layout.fillWidth: true
            barHeight: 8
            total: card.viewState.memoryBarTotal
            segments: card.viewState.memorySegments
        }
    }
}
