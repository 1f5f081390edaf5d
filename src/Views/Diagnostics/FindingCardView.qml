import QtQuick
import QtQuick.Controls.Basic as B
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// One finding: severity edge and badge, symbol, title, summary, explanation and its fixes in a row
// that scrolls sideways when they do not fit.
CardSurface {
    id: card

    required property string key
    required property string title
    required property string summary
    required property string detail
    required property string symbol
    required property string severityLabel
    required property int severityTone
    required property color severityColor
    required property var fixes

    signal fixClicked(int index, string title)

    objectName: "finding:" + key
    text: Mnemonics.escaped(title)
    padding: 16
    accentEdgeColor: severityColor

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 8

            IconBadge {
                systemImage: card.symbol
                color: card.severityColor
                size: 30
                cornerRadius: 8
            }
            // Takes its full width while there is room, so the badge follows it; elides when there is not.
            T.Label {
                Layout.minimumWidth: 40
                text: card.title
                font: SystemStyle.font(14.5, Font.DemiBold)
                color: SystemStyle.primaryLabel
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
            StatusBadge {
                text: card.severityLabel
                tone: card.severityTone
            }
            Item {
                Layout.fillWidth: true
            }
        }
        T.Label {
            Layout.fillWidth: true
            text: card.summary
            font: SystemStyle.font(13, Font.Medium)
            color: SystemStyle.primaryLabel
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        T.Label {
            Layout.fillWidth: true
            text: card.detail
            font: SystemStyle.font(12, Font.Normal)
            color: SystemStyle.secondaryLabel
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
        }
        Flickable {
            id: fixRow
            objectName: "fixes"
            visible: card.fixes.length > 0
            AccessibleSubtree.withdrawn: !visible
            Layout.fillWidth: true
            Layout.topMargin: 2
            implicitHeight: buttons.implicitHeight
            contentWidth: buttons.implicitWidth
            contentHeight: buttons.implicitHeight
            // Drags and sideways wheel turns scroll it; an upright wheel turn goes on to the page.
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            // Scrolls a button reached from the keyboard into view.
            function reveal(item) {
                const left = item.x
                const right = item.x + item.width
                if (left < contentX)
                    contentX = left
                else if (right > contentX + width)
                    contentX = right - width
            }

            Row {
                id: buttons
                spacing: 8

                // By count: a fix whose figures change keeps its button, and the focus on it.
                Repeater {
                    model: card.fixes.length

                    VarnelActionButtonStyle {
                        required property int index
                        // Empty for a moment when the list shrinks, before the button goes.
                        readonly property var fix: card.fixes[index] ?? {}

                        objectName: "fix:" + index
                        text: Mnemonics.escaped(fix.title ?? "")
                        symbol: fix.symbol ?? ""
                        variant: fix.isDestructive === true ? VarnelActionButtonStyle.DestructiveTinted
                                                            : VarnelActionButtonStyle.Secondary
                        focusPolicy: Qt.StrongFocus
                        onActiveFocusChanged: {
                            if (activeFocus)
                                fixRow.reveal(this)
                        }
                        onClicked: card.fixClicked(index, fix.title)
                    }
                }
            }
        }
    }
}
