import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// The processor's load with its user and system shares, the one-minute load average and the recent
// history as a sparkline.
CardSurface {
    id: card

    property DiagnosticsViewModel viewModel
    property DiagnosticsViewState viewState

    padding: 18
    // Names the card's group too.
    text: "CPU Load"

    ColumnLayout {
        Layout.fillWidth: true
        Layout.minimumHeight: 110
        Layout.alignment: Qt.AlignTop
        spacing: 14

        RowLayout {
            Layout.fillWidth: true

            CardTitle {
                text: card.text
            }
            Item {
                Layout.fillWidth: true
            }
            T.Label {
                objectName: "loadAverage"
                text: card.viewState.loadAverageText
                font: DS.fonts.metric(11.5, Font.Medium)
                color: SystemStyle.secondaryLabel
                textFormat: Text.PlainText
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: 14

            ColumnLayout {
                Layout.alignment: Qt.AlignBottom
                spacing: 8

                T.Label {
                    objectName: "cpuFigure"
                    text: card.viewState.cpuFigure
                    font: DS.fonts.metric(28, Font.Bold)
                    color: SystemStyle.primaryLabel
                    textFormat: Text.PlainText
                }
                RowLayout {
                    spacing: 12

                    ShareFigure {
                        objectName: "userShare"
                        caption: "User:"
                        figure: card.viewState.userFigure
                        figureColor: DS.colors.brandPrimary
                    }
                    ShareFigure {
                        objectName: "systemShare"
                        caption: "Sys:"
                        figure: card.viewState.systemFigure
                        figureColor: DS.colors.advisory
                    }
                }
            }
            Item {
                Layout.fillWidth: true
                Layout.minimumWidth: 4
            }
            SparklineView {
                objectName: "sparkline"
                Layout.alignment: Qt.AlignBottom
                Layout.fillWidth: true
                Layout.preferredWidth: 140
                Layout.maximumWidth: 140
                Layout.preferredHeight: 54
                values: card.viewModel ? card.viewModel.cpuHistory : []
                color: card.viewState.sparklineColor
            }
        }
    }
}
