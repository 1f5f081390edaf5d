import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Tovrel

// A row of exclusive segments: a click or the arrow keys choose one. Each segment is a radio button
// for assistive technologies; the group is named by `label`, shown before it unless `labelShown` is
// off. It only reports the choice: the owner binds `currentIndex` and answers `activated`.
RowLayout {
    id: control

    property string label
    property bool labelShown: true
    property var options: []
    property int currentIndex: 0
    // The segments' width, the label excluded.
    property real segmentsWidth: 200

    signal activated(int index)

    spacing: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    function choose(index) {
        if (index >= 0 && index < options.length && index !== currentIndex)
            activated(index)
    }

    T.Label {
        visible: control.labelShown
        text: control.label
        font: SystemStyle.font(SystemStyle.calloutSize, Font.Normal)
        color: SystemStyle.primaryLabel
        textFormat: Text.PlainText
        Accessible.ignored: true
    }

    Rectangle {
        id: track
        Layout.preferredWidth: control.segmentsWidth
        implicitHeight: 26
        radius: 7
        color: DS.colors.cardInset
        border.width: 1
        border.color: DS.colors.borderSubtle

        Row {
            anchors.fill: parent
            anchors.margins: 2

            Repeater {
                id: segments
                model: control.options

                // A radio button by kind, so it stays one once a screen reader connects.
                T.RadioButton {
                    id: segment

                    required property int index
                    required property string modelData

                    objectName: "segment:" + modelData
                    width: (track.width - 4) / control.options.length
                    height: track.height - 4
                    text: Mnemonics.escaped(modelData)
                    checkable: true
                    checked: index === control.currentIndex
                    autoExclusive: false
                    // Tab reaches the chosen segment only; the arrows move between them. Read from the
                    // choice, not `checked`, which a click on the chosen segment flips for a moment
                    // while the segment holds the focus.
                    focusPolicy: index === control.currentIndex ? Qt.StrongFocus : Qt.ClickFocus
                    Accessible.role: Accessible.RadioButton
                    Accessible.name: modelData
                    Accessible.checkable: true
                    Accessible.checked: checked
                    function accessiblePressAction() {
                        AccessibleClick.click(segment)
                    }
                    function accessibleToggleAction() {
                        AccessibleClick.click(segment)
                    }

                    // The button's own toggle is replaced by the owner's choice.
                    onClicked: {
                        checked = Qt.binding(() => index === control.currentIndex)
                        control.choose(index)
                    }
                    Keys.onLeftPressed: move(-1)
                    Keys.onRightPressed: move(1)
                    Keys.onUpPressed: move(-1)
                    Keys.onDownPressed: move(1)

                    function move(step) {
                        const next = index + step
                        if (next < 0 || next >= control.options.length)
                            return
                        // The focus moves first: a segment that is no longer chosen leaves the Tab
                        // order, which it cannot while it holds the focus.
                        const neighbour = segments.itemAt(next)
                        if (neighbour)
                            neighbour.forceActiveFocus(Qt.TabFocusReason)
                        control.choose(next)
                    }

                    PointingHandCursor {}

                    contentItem: Text {
                        text: segment.modelData
                        font: SystemStyle.font(SystemStyle.calloutSize - 0.5, segment.checked ? Font.DemiBold : Font.Normal)
                        color: segment.checked ? SystemStyle.primaryLabel : SystemStyle.secondaryLabel
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                        Accessible.ignored: true
                    }
                    background: Rectangle {
                        id: segmentShape
                        radius: 5
                        color: segment.checked ? DS.colors.buttonSecondaryFill : "transparent"
                        FocusRing {
                            target: segmentShape
                            shown: segment.visualFocus
                        }
                    }
                }
            }
        }
    }
}
