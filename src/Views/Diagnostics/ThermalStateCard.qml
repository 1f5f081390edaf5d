import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The machine's heat as a badge and a sentence, and the kernel task's processor share with its bar.
CardSurface {
    id: card

    property DiagnosticsViewState viewState

    padding: 18
    // Names the card's group too.
    text: "Thermal State"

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
                objectName: "thermalBadge"
                text: card.viewState.thermalBadgeText
                tone: card.viewState.thermalBadgeTone
                showLeadingDot: true
            }
        }
        T.Label {
            objectName: "thermalSentence"
            Layout.fillWidth: true
            text: card.viewState.thermalSentence
            font: SystemStyle.font(12.5, Font.Normal)
            color: SystemStyle.secondaryLabel
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
            textFormat: Text.PlainText
        }
        Item {
            Layout.fillHeight: true
            Layout.minimumHeight: 2
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 6

            RowLayout {
                Layout.fillWidth: true

                T.Label {
                    text: "kernel_task CPU"
                    font: SystemStyle.font(SystemStyle.captionSize, Font.Normal)
                    color: SystemStyle.secondaryLabel
                    textFormat: Text.PlainText
                }
                Item {
                    Layout.fillWidth: true
                }
                T.Label {
                    objectName: "kernelTaskFigure"
                    text: card.viewState.kernelTaskFigure
                    font: DS.fonts.metric(12, Font.DemiBold)
                    color: card.viewState.kernelTaskFigureColor
                    textFormat: Text.PlainText
                }
            }
            Rectangle {
                id: track
                Layout.fillWidth: true
                implicitHeight: 5
                radius: height / 2
                color: DS.colors.cardInset
                Accessible.ignored: true

                Rectangle {
                    objectName: "kernelTaskBar"
                    width: Math.max(track.width * card.viewState.kernelTaskBarFraction, 8)
                    height: parent.height
                    radius: height / 2
                    color: card.viewState.kernelTaskBarColor
                }
            }
        }
    }
}
