import QtQuick
import QtQuick.Layouts
import Tovrel

// A button label: an optional symbol, then the title.
RowLayout {
    id: label

    property string symbol
    property string text
    property font font
    property color color

    spacing: 6

    Symbol {
        visible: label.symbol !== ""
        name: label.symbol
        size: Math.round(label.font.pixelSize * 1.15)
        color: label.color
    }
    Text {
        visible: label.text !== ""
        text: label.text
        font: label.font
        color: label.color
        textFormat: Text.PlainText
        Accessible.ignored: true
    }
}
