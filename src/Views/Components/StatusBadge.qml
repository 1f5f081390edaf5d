import QtQuick
import Tovrel

// A capsule with a short text in a tone's colour, led by a dot or a symbol.
Item {
    id: badge

    property string text
    property int tone: BadgeTone.Neutral
    property string systemImage
    property bool showLeadingDot: false

    readonly property color toneColor: DS.colors.forTone(tone)
    // The dot wins over the symbol.
    readonly property bool showsSymbol: !showLeadingDot && systemImage !== ""

    implicitWidth: row.implicitWidth + 18
    // From the text alone, so that badges with and without a symbol are one height.
    implicitHeight: label.implicitHeight + 7

    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: DS.withOpacity(badge.toneColor, 0.14)
        border.width: 0.75
        border.color: DS.withOpacity(badge.toneColor, 0.26)
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5

        Rectangle {
            visible: badge.showLeadingDot
            anchors.verticalCenter: parent.verticalCenter
            width: 6
            height: 6
            radius: 3
            color: badge.toneColor
        }
        Symbol {
            visible: badge.showsSymbol
            anchors.verticalCenter: parent.verticalCenter
            name: badge.systemImage
            size: SystemStyle.captionSize + 1
            color: badge.toneColor
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            text: badge.text
            font: SystemStyle.font(SystemStyle.captionSize, Font.Medium)
            color: badge.toneColor
            wrapMode: Text.NoWrap
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }
}
