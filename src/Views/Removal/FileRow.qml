import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// One planned line of the confirmation panel: its checkbox, its path (home as "~", two lines at most,
// cut in the middle) and its size. The whole row is the checkbox; the full path is its tooltip.
T.CheckBox {
    id: row

    property string fullPath
    property string abbreviatedPath
    property string sizeText
    // Ticked in the panel's model; a click asks the model (toggled) and the model answers here.
    property bool isTickedNow: true

    implicitWidth: leftPadding + implicitContentWidth + rightPadding
    // The panel sizes its list by 40 points a row; a one-line row fills its share.
    implicitHeight: Math.max(40, implicitContentHeight + topPadding + bottomPadding)
    topPadding: 7
    bottomPadding: 7
    leftPadding: indicator.width + 10
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    function accessiblePressAction() {
        AccessibleClick.click(row)
    }
    function accessibleToggleAction() {
        AccessibleClick.click(row)
    }

    Binding on checked {
        value: row.isTickedNow
    }

    indicator: Rectangle {
        x: 2
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        radius: 4
        color: row.checked ? Glass.blue : "transparent"
        border.width: row.checked ? 0 : 1
        border.color: Glass.muted

        Symbol {
            anchors.centerIn: parent
            visible: row.checked
            name: "checkmark"
            size: 13
            color: Glass.onBlue
        }

        FocusRing {
            target: parent
            shown: row.visualFocus
        }
    }

    contentItem: RowLayout {
        spacing: 12

        Text {
            id: pathLabel
            objectName: "path"
            Layout.fillWidth: true
            // Cut once in the middle when it needs more than two lines, as a tile's name is.
            text: TwoLineText.cut(row.abbreviatedPath, font, width)
            font: SystemStyle.font(13, Font.Normal)
            color: DS.rgb(0xC5CDDB)
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            maximumLineCount: 2
            elide: Text.ElideRight
            textFormat: Text.PlainText
            Accessible.ignored: true
        }

        Text {
            text: row.sizeText
            font: SystemStyle.font(13, Font.Normal)
            color: Glass.text
            textFormat: Text.PlainText
            Accessible.ignored: true
        }
    }

    GlassToolTip {
        visible: row.hovered
        text: ShownNames.path(row.fullPath)
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Qt.rgba(1, 1, 1, 0.08)
    }
}
