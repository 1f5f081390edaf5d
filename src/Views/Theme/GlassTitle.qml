import QtQuick
import Tovrel

// The large title of a glass screen: two lines at most, shrinking to 70 % before it is cut.
Item {
    id: title

    property string text
    property int horizontalAlignment: Text.AlignLeft

    readonly property real minimumPixelSize: Math.floor(Glass.title.pixelSize * 0.7)
    // Even the smallest size needs more than two lines, so the text is cut instead.
    readonly property bool isTruncating: probe.lineCount > 2
    readonly property real shownPixelSize: isTruncating ? cut.font.pixelSize : fitted.fontInfo.pixelSize

    // The height of what is shown. It follows the width a layout gives the title, but a layout does
    // not see a change of implicit height made while it arranges, so it is passed on afterwards.
    readonly property real shownHeight: isTruncating ? cut.implicitHeight : fitted.contentHeight

    implicitWidth: fullSize.implicitWidth
    onShownHeightChanged: Qt.callLater(title.passOnHeight)
    Component.onCompleted: passOnHeight()

    function passOnHeight() {
        implicitHeight = shownHeight
    }

    Accessible.role: Accessible.Heading
    Accessible.name: text

    TitleText {
        id: fullSize
        visible: false
    }

    TitleText {
        id: probe
        visible: false
        width: title.width
        font.pixelSize: title.minimumPixelSize
        wrapMode: Text.Wrap
    }

    // Text.Fit ignores maximumLineCount, so it fits the text into a box two full lines tall.
    TitleText {
        id: fitted
        visible: !title.isTruncating
        width: title.width
        height: fullSize.height * 2
        wrapMode: Text.Wrap
        fontSizeMode: Text.Fit
        minimumPixelSize: title.minimumPixelSize
    }

    TitleText {
        id: cut
        visible: title.isTruncating
        width: title.width
        font.pixelSize: title.minimumPixelSize
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
    }

    component TitleText: Text {
        text: title.text
        horizontalAlignment: title.horizontalAlignment
        font.family: Glass.title.family
        font.pixelSize: Glass.title.pixelSize
        font.weight: Glass.title.weight
        font.letterSpacing: -1.2
        // The text family's natural line spacing: Qt Quick leaves out the font's line gap.
        lineHeight: 1.2
        color: Glass.text
        textFormat: Text.PlainText
        Accessible.ignored: true
    }
}
