import QtQuick
import Tovrel

// Shows one item for the current `key`. When the key changes, the item of the new key is made anew and
// enters while the old one, disabled at once, leaves where it stood and is then destroyed. Items fill
// their slot, which follows `frame` while it is the current one.
Item {
    id: stack

    property string key
    // The component made for a key, or null for nothing; its root fills its parent.
    property var componentFor: key => null
    // The property of the made item that receives its key, if any.
    property string keyProperty
    property rect frame: Qt.rect(0, 0, width, height)
    // Besides fading, items slide up by this much as they enter (down as they leave) and grow from
    // this scale about their centre.
    property real offsetY: 0
    property real fromScale: 1
    // Items ease out over 0.25 s instead of following the standard spring.
    property bool eases: false
    // Changes show at once.
    property bool cuts: false

    // The item of the current key, if any.
    readonly property Item current: currentSlot ? currentSlot.item : null
    property Slot currentSlot: null
    // The first item shows at once, whatever the key went through while the stack was being made.
    property bool isComplete: false

    onKeyChanged: {
        if (isComplete)
            show(false)
    }
    Component.onCompleted: {
        isComplete = true
        show(true)
    }

    function show(atOnce) {
        if (currentSlot)
            currentSlot.leave()
        currentSlot = null
        const component = componentFor(key)
        if (!component)
            return
        const slot = slotComponent.createObject(stack, { key: key })
        const properties = {}
        if (keyProperty !== "")
            properties[keyProperty] = key
        slot.item = component.createObject(slot, properties)
        currentSlot = slot
        slot.moveTo(1, atOnce)
    }

    Component {
        id: slotComponent
        Slot {}
    }

    component Slot: Item {
        id: slot

        property string key
        property Item item
        property bool isLeaving: false
        // 0 out of sight, 1 fully shown.
        property real shown: 0

        x: stack.frame.x
        y: stack.frame.y
        width: stack.frame.width
        height: stack.frame.height
        enabled: !isLeaving
        opacity: Math.max(0, Math.min(1, shown))
        scale: stack.fromScale + (1 - stack.fromScale) * shown
        transform: Translate {
            y: stack.offsetY * (1 - slot.shown)
        }

        function leave() {
            // Stays where it stood while the new item takes the frame.
            x = x
            y = y
            width = width
            height = height
            isLeaving = true
            moveTo(0, false)
        }

        function moveTo(value, atOnce) {
            spring.stop()
            ease.stop()
            if (atOnce || stack.cuts) {
                shown = value
                settle()
            } else if (stack.eases) {
                ease.to = value
                ease.start()
            } else {
                spring.to = value
                spring.start()
            }
        }

        function settle() {
            if (isLeaving)
                destroy()
        }

        GlassMove {
            id: spring
            target: slot
            property: "shown"
            onFinished: slot.settle()
        }

        Ease {
            id: ease
            target: slot
            property: "shown"
            duration: 250
            curve: Motion.easeOut
            onFinished: slot.settle()
        }
    }
}
