import QtQuick
import QtQuick.Templates as T
import Tovrel

// The title at the head of a telemetry card.
T.Label {
    font: SystemStyle.font(13.5, Font.Medium)
    color: SystemStyle.secondaryLabel
    textFormat: Text.PlainText
}
