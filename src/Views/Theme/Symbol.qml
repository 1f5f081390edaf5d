import QtQuick
import Tovrel

// A symbol by its name, drawn as one glyph of the symbol font. Decorative: the control or row
// around it carries the accessible name.
Text {
    property string name
    property real size: 16

    text: SymbolGlyphs.glyph(name)
    font.family: FontFamilies.symbols
    font.pixelSize: size
    // Letter spacing or elision would break the ligature into letters.
    font.letterSpacing: 0
    elide: Text.ElideNone
    wrapMode: Text.NoWrap
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
