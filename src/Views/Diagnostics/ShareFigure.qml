import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// A caption over a figure, such as the processor's user share.
ColumnLayout {
    property alias caption: captionLabel.text
    property alias figure: figureLabel.text
    property alias figureColor: figureLabel.color

    spacing: 1

    T.Label {
        id: captionLabel
        font: SystemStyle.font(SystemStyle.captionSize, Font.Normal)
        color: SystemStyle.secondaryLabel
        textFormat: Text.PlainText
    }
    T.Label {
        id: figureLabel
        objectName: "figure"
        font: DS.fonts.metric(11.5, Font.DemiBold)
        textFormat: Text.PlainText
    }
}
