import QtQuick
import Tovrel

// Shows one item for the current `key`. When the key changes, the item of the new key enters while the
// old one, disabled at once, leaves where it stood. A leaving item is then destroyed, or, when the stack
// `keeps` its items, hidden until its key comes back, so each key's item is made once. Items fill
// their slot, which follows `frame` while it is the current one.
Item {
    id: stack

    property string key
    // The component made for a key, or null for nothing; its root fills its parent.
    property var componentFor: key => null
    // The property of the made item that receives its key, if any.
    property string keyProperty
    // The property of the made item told whether it is the current one, if the item has it.
    property string shownProperty
    // Items are made once per key and kept, hidden, while another key shows.
    property bool keeps: false
    property rect frame: Qt.rect(0, 0, width, height)
    // Besides fading, items slide up by this much as they enter (down as they leave) and grow from
    // this scale about their centre.
    property real offsetY: 0
    property real fromScale: 1
    // Items ease out over 0.25 s instead of following the standard spring.
    property bool eases: false
    // Changes show at once.
    property bool cuts: false
    // The item holding the focus left and no item came in its place: its owner says where the focus goes.
    signal leftWithFocus

    // The item of the current key, if any.
    readonly property Item current: currentSlot ? currentSlot.item : null
    property Slot currentSlot: null
    // The first item shows at once, whatever the key went through while the stack was being made.
    property bool isComplete: false
    // The kept slots by key; the entering one is drawn over the others.
    property var keptSlots: ({})
    property int topZ: 0
    // Keys whose items are yet to be made ahead.
    property var pendingKeys: []

    onKeyChanged: {
        if (isComplete)
            show(false)
    }
    Component.onCompleted: {
        isComplete = true
        show(true)
    }

    function show(atOnce) {
        // A leaving item is disabled at once, which drops the focus it holds: a keyboard user would be left
        // nowhere, and a screen reader silent.
        const handsFocusOn = currentSlot !== null && holdsFocus(currentSlot)
        if (currentSlot)
            currentSlot.leave()
        currentSlot = null
        const component = componentFor(key)
        if (!component) {
            if (handsFocusOn)
                stack.leftWithFocus()
            return
        }
        const slot = (keeps ? keptSlots[key] : undefined) ?? make(component)
        if (keeps)
            keptSlots[key] = slot
        slot.finishMaking()
        slot.enter()
        currentSlot = slot
        slot.moveTo(1, atOnce)
        if (handsFocusOn)
            focusFirstControlOf(slot.item)
    }

    function holdsFocus(slot) {
        for (let item = stack.Window.activeFocusItem; item; item = item.parent) {
            if (item === slot)
                return true
        }
        return false
    }

    function focusFirstControlOf(item) {
        if (!item)
            return
        const first = item.nextItemInFocusChain(true)
        let inside = first
        while (inside && inside !== item)
            inside = inside.parent
        if (inside)
            first.forceActiveFocus(Qt.TabFocusReason)
        else
            item.forceActiveFocus(Qt.OtherFocusReason)
    }

    function make(component) {
        const slot = slotComponent.createObject(stack, { key: key })
        slot.item = component.createObject(slot, propertiesFor(key))
        return slot
    }

    function propertiesFor(key) {
        const properties = {}
        if (keyProperty !== "")
            properties[keyProperty] = key
        return properties
    }

    // Makes the items of these keys ahead, hidden, one after the other and each a little at a time
    // while the window has nothing else to do; a key shown meanwhile has its item finished at once.
    // For a stack that keeps its items.
    function prepare(keys) {
        pendingKeys = keys.slice()
        prepareNext()
    }

    function prepareNext() {
        while (pendingKeys.length > 0) {
            const next = pendingKeys.shift()
            const component = componentFor(next)
            if (!component || keptSlots[next])
                continue
            const slot = slotComponent.createObject(stack, { key: next, isLeaving: true, isAway: true })
            keptSlots[next] = slot
            slot.incubate(component.incubateObject(slot, propertiesFor(next), Qt.Asynchronous))
            if (slot.incubator)
                return
        }
    }

    Component {
        id: slotComponent
        Slot {}
    }

    component Slot: Item {
        id: slot

        property string key
        property Item item
        // Making the item ahead, until it is ready.
        property var incubator: null
        property bool isLeaving: false
        // Left and out of sight, kept for its key's return.
        property bool isAway: false
        // 0 out of sight, 1 fully shown.
        property real shown: 0

        x: stack.frame.x
        y: stack.frame.y
        width: stack.frame.width
        height: stack.frame.height
        enabled: !isLeaving
        // From the moment it leaves, out of the accessibility tree: a screen reader still lists hidden
        // items. Once away, drawing nothing.
        AccessibleSubtree.withdrawn: isLeaving
        visible: !isAway
        opacity: Math.max(0, Math.min(1, shown))
        scale: stack.fromScale + (1 - stack.fromScale) * shown
        transform: Translate {
            y: stack.offsetY * (1 - slot.shown)
        }

        onIsLeavingChanged: tellShown()
        onItemChanged: tellShown()

        function tellShown() {
            if (item && stack.shownProperty !== "" && stack.shownProperty in item)
                item[stack.shownProperty] = !isLeaving
        }

        function incubate(making) {
            incubator = making
            if (making.status !== Component.Loading) {
                madeAhead()
                return
            }
            making.onStatusChanged = status => {
                if (status !== Component.Loading && slot.incubator === making) {
                    slot.madeAhead()
                    stack.prepareNext()
                }
            }
        }

        function madeAhead() {
            item = incubator.object
            incubator = null
        }

        // The item made ahead is needed now.
        function finishMaking() {
            const making = incubator
            if (!making)
                return
            making.forceCompletion()
            if (incubator === making) {
                madeAhead()
                stack.prepareNext()
            }
        }

        function enter() {
            x = Qt.binding(() => stack.frame.x)
            y = Qt.binding(() => stack.frame.y)
            width = Qt.binding(() => stack.frame.width)
            height = Qt.binding(() => stack.frame.height)
            z = ++stack.topZ
            isAway = false
            isLeaving = false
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
            if (!isLeaving)
                return
            if (stack.keeps)
                isAway = true
            else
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
