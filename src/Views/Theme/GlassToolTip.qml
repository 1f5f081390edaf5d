import QtQuick
import QtQuick.Controls.Basic as B
import Tovrel

// A tooltip of the glass screens: a small rounded card in the glass colours with a soft shadow, after
// the desktop's hover delay. Its text is shown as it is. It opens below what it explains, so that it
// never covers the row above in a list; where the window ends below, it flips above.
B.ToolTip {
    id: tip

    y: parent ? parent.height + 4 : 0
    delay: Qt.styleHints.mousePressAndHoldInterval
    topPadding: 6
    bottomPadding: 6
    leftPadding: 10
    rightPadding: 10
    margins: 8
    AccessiblePopup.name: text

    contentItem: Text {
        text: tip.text
        font: SystemStyle.font(12, Font.Normal)
        color: Glass.text
        wrapMode: Text.Wrap
        textFormat: Text.PlainText
    }

    background: Item {
        Shadow {
            anchors.fill: card
            source: card
            color: Qt.rgba(0, 0, 0, 0.35)
            radius: 12
            offsetY: 4
        }

        Rectangle {
            id: card
            anchors.fill: parent
            radius: 8
            color: Glass.panel
            border.width: 1
            border.color: DS.withOpacity(Glass.text, 0.1)
        }
    }
}
