import QtQuick
import QtQuick.Controls.Basic as B
import Tovrel

// A tooltip of the glass screens: the Basic style in the dark glass colours, after the desktop's
// hover delay.
B.ToolTip {
    delay: Qt.styleHints.mousePressAndHoldInterval
    palette.toolTipBase: Glass.panel
    palette.toolTipText: Glass.text
    palette.dark: DS.withOpacity(Glass.text, 0.14)
}
