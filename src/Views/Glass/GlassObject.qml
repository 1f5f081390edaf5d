import QtQuick
import QtQuick.Shapes
import Tovrel

// The glass hero object: the model of `kind` (a GlassKind raw value) that tilts towards the pointer,
// bobs, glows, breathes while busy, turns its needle, drops its junk dots and sends a bead round the
// house. It draws in the largest square that fits. Decorative: it takes no input and is hidden from
// assistive technologies. A screen that keeps its object while another shows tells it through `isShown`:
// hidden, nothing of it moves; shown again, it starts afresh with its entrance.
//
// Everything of it moves on the frames of its timeline only, 30 a second (60 while busy): the pointer it
// follows, its entrance and its needle step there with the clock, never on the display's own frames. And
// nothing moves inside a layer: a layer whose content changed is drawn again in the frame after, which
// would cost two frames of the window for each step. Only the base picture is lit in a layer; what moves
// over it stands apart, turned and bobbing with it, and is lit where it stands on it.
Item {
    id: object

    property string kind: "home"
    property PointerTracker pointer
    property bool isBusy: false
    // The speed gauge's load, 0 to 1.
    property real needle: 0
    property bool isEmptied: false
    // Whether the window is the active one; tests set it.
    property bool isWindowActive: Window.active
    readonly property bool isWindowShown: Window.window !== null && Window.visibility !== Window.Minimized
                                          && Window.visibility !== Window.Hidden
    // Whether a sheet covers the object's page: then nothing of it moves.
    property bool isCovered: false
    property bool isShown: true

    readonly property real side: Math.min(width, height)
    // A resting pointer stops the frames only once the entrance, which moves on them, has landed.
    readonly property bool isPaused: GlassObjectRules.isPaused(Motion.reduce, isBusy, isWindowActive,
                                                               pointer !== null && pointer.isResting
                                                               && !entering.isMoving)
    // Whether its frames run.
    readonly property bool isAnimating: !isPaused && isWindowShown && !isCovered && isShown
    // The pointer as the object follows it, a little behind.
    readonly property real pointerX: followX.value
    readonly property real pointerY: followY.value
    // 0 to 1 as the object swings in on first showing.
    readonly property real entrance: entering.value
    readonly property real tiltX: GlassObjectRules.tiltX(pointerY, Motion.reduce)
    readonly property real tiltY: GlassObjectRules.tiltY(pointerX, entrance, Motion.reduce)
    readonly property point lightCentre: GlassObjectRules.lightCentre(tiltX, tiltY)
    // Shaders and layer effects draw only on a hardware scene graph; elsewhere the model shows unlit.
    // Tests set it to look at the lit object's layers.
    property bool isLit: GraphicsInfo.api !== GraphicsInfo.Software && GraphicsInfo.api !== GraphicsInfo.Unknown
    // Where the model stands: bobbing, and turned towards the pointer.
    readonly property real bob: side * GlassObjectRules.bobOffset(clock.time)
    readonly property matrix4x4 turn: GlassObjectRules.modelTransform(tiltX, tiltY, side)
    readonly property size pictureSize: {
        const pixels = Math.ceil(side * 2 * Screen.devicePixelRatio)
        return Qt.size(pixels, pixels)
    }

    Accessible.ignored: true
    Component.onCompleted: {
        if (isShown)
            enter()
    }
    onIsShownChanged: {
        if (isShown)
            enter()
    }

    function enter() {
        clock.restart()
        // Swung out, then in on the frames; at once under reduce motion.
        entering.jumpTo(0)
        entering.target = 1
    }

    OrbitClock {
        id: clock
        objectName: "clock"
    }

    // A timer rather than an animation of every frame: the scene changes, and so is drawn, at most
    // 30 or 60 times a second whatever the display's rate.
    Timer {
        id: timeline
        objectName: "timeline"
        interval: Math.round(1000 * GlassObjectRules.frameInterval(object.isBusy))
        repeat: true
        running: object.isAnimating
        onTriggered: {
            const step = clock.frame(object.isBusy)
            if (step > 0) {
                followX.advance(step)
                followY.advance(step)
                entering.advance(step)
                needleSpring.advance(step)
            }
        }
    }

    // A pointer moved while no frames run (an inactive window) is caught up with once they run again;
    // so is the entrance.
    component Follower: SpringValue {
        isSteppedByOwner: true
        animates: !Motion.reduce && object.isShown
        response: 0.7
        dampingFraction: 0.8
        epsilon: 0.001
    }
    Follower {
        id: followX
        target: object.pointer ? object.pointer.position.x : 0.5
    }
    Follower {
        id: followY
        target: object.pointer ? object.pointer.position.y : 0.42
    }
    SpringValue {
        id: entering
        isSteppedByOwner: true
        animates: !Motion.reduce
        response: 0.9
        dampingFraction: 0.72
        epsilon: 0.001
    }
    // Where no frames run (at rest, under a sheet, in an inactive window unless busy), it jumps.
    SpringValue {
        id: needleSpring
        isSteppedByOwner: true
        target: GlassObjectRules.needleAngle(object.kind === "speed" ? object.needle : 0)
        animates: !Motion.reduce && object.isWindowActive && object.isAnimating
        response: 0.9
        dampingFraction: 0.65
        // Degrees: a third of a pixel at the tip of the needle of a 240-point gauge.
        epsilon: 0.25
    }

    // The square the object draws in.
    Item {
        id: picture
        objectName: "picture"

        x: Math.round((object.width - object.side) / 2)
        y: Math.round((object.height - object.side) / 2)
        width: object.side
        height: object.side

        Shape {
            objectName: "halo"
            anchors.fill: parent
            scale: GlassObjectRules.haloScale(clock.time, object.isBusy)

            ShapePath {
                strokeColor: "transparent"
                fillGradient: RadialGradient {
                    centerX: object.side / 2
                    centerY: object.side / 2
                    centerRadius: object.side / 2
                    focalX: centerX
                    focalY: centerY
                    GradientStop { position: 0; color: DS.withOpacity(Glass.blue, 0.26) }
                    GradientStop { position: 0.5; color: DS.withOpacity(Glass.violet, 0.12) }
                    GradientStop { position: 1; color: "transparent" }
                }
                PathLine { x: object.side; y: 0 }
                PathLine { x: object.side; y: object.side }
                PathLine { x: 0; y: object.side }
                PathLine { x: 0; y: 0 }
            }
        }

        // The bead, behind the house or in front of it.
        ModelStand {
            objectName: "beadStand"
            z: bead.isInFront ? 2 : 0

            Loader {
                id: bead
                objectName: "bead"
                active: object.kind === "home"
                // Still where it is not loaded.
                readonly property real angle: active ? clock.angle : 0
                readonly property point centre: GlassObjectRules.beadCentre(angle)
                readonly property bool isInFront: GlassObjectRules.isBeadInFront(angle)
                width: object.side * GlassObjectRules.beadSide
                height: width
                x: centre.x * object.side - width / 2
                y: centre.y * object.side - height / 2
                scale: GlassObjectRules.beadScale(angle)
                sourceComponent: Image {
                    source: Assets.url("Glass/bead")
                    sourceSize: Qt.size(Math.ceil(width * 2 * Screen.devicePixelRatio),
                                        Math.ceil(height * 2 * Screen.devicePixelRatio))
                    smooth: true
                    mipmap: true
                    layer.enabled: object.isLit && bead.isInFront
                    layer.smooth: true
                    layer.effect: GlassLight {
                        maskSource: base
                        lightCentre: object.lightCentre
                        area: Qt.rect(bead.x / object.side, bead.y / object.side, bead.width / object.side,
                                      bead.height / object.side)
                        areaScale: bead.scale
                        isOverBase: true
                    }
                }
            }
        }

        // The lit base picture, kept in its layer: it moves and turns as a whole.
        ModelStand {
            id: model
            objectName: "model"
            turnName: "modelTurn"
            z: 1
            layer.enabled: object.isLit
            layer.smooth: true
            layer.effect: GlassLight {
                maskSource: base
                lightCentre: object.lightCentre
            }

            ModelLayer {
                id: base
                objectName: "base"
                name: GlassObjectRules.image(object.kind)
            }
        }

        // What stands in front of the house, the bin or the gauge, each lit where it stands.
        ModelStand {
            objectName: "front"
            z: 3

            Loader {
                objectName: "junk"
                active: object.kind === "junk"
                anchors.fill: parent
                sourceComponent: Item {
                    Repeater {
                        model: GlassObjectRules.junkDots

                        ModelLayer {
                            id: dot
                            required property var modelData
                            // 0 in the bin, 1 fallen out and gone.
                            property real fall: object.isEmptied ? 1 : 0

                            objectName: "dot" + modelData.image
                            name: modelData.image
                            x: object.side * modelData.fallX * fall
                            y: object.side * (GlassObjectRules.dotOffset(clock.time, modelData.phase)
                                              + modelData.fallY * fall)
                            opacity: 1 - fall
                            layer.enabled: object.isLit
                            layer.smooth: true
                            layer.effect: GlassLight {
                                maskSource: base
                                lightCentre: object.lightCentre
                                area: Qt.rect(dot.x / object.side, dot.y / object.side, 1, 1)
                                isOverBase: true
                            }

                            Behavior on fall {
                                enabled: !Motion.reduce && object.isShown
                                SequentialAnimation {
                                    PauseAnimation {
                                        duration: dot.modelData.delay
                                    }
                                    Ease {
                                        curve: Motion.easeIn
                                        duration: 600
                                    }
                                }
                            }
                        }
                    }
                    ModelLayer {
                        name: "Glass/junk-front"
                        layer.enabled: object.isLit
                        layer.smooth: true
                        layer.effect: GlassLight {
                            maskSource: base
                            lightCentre: object.lightCentre
                            isOverBase: true
                        }
                    }
                }
            }

            Loader {
                objectName: "needle"
                active: object.kind === "speed"
                anchors.fill: parent
                sourceComponent: ModelLayer {
                    transform: Rotation {
                        objectName: "needleTurn"
                        origin.x: object.side * GlassObjectRules.needlePivot.x
                        origin.y: object.side * GlassObjectRules.needlePivot.y
                        angle: needleSpring.value
                    }
                    name: "Glass/speed-needle"
                    // The layer holds the needle upright and is drawn turned, so a turn never draws it
                    // again.
                    layer.enabled: object.isLit
                    layer.smooth: true
                    layer.effect: GlassLight {
                        maskSource: base
                        lightCentre: object.lightCentre
                        pivot: GlassObjectRules.needlePivot
                        turn: needleSpring.value
                        isOverBase: true
                    }
                }
            }
        }
    }

    // The square of the model, bobbing and turned towards the pointer.
    component ModelStand: Item {
        property alias turnName: standTurn.objectName

        y: object.bob
        width: object.side
        height: object.side
        transform: Matrix4x4 {
            id: standTurn
            matrix: object.turn
        }
    }

    // One picture of the model, stretched over the whole square.
    component ModelLayer: Image {
        property string name

        width: object.side
        height: object.side
        source: name !== "" ? Assets.url(name) : ""
        sourceSize: object.pictureSize
        smooth: true
        mipmap: true
    }
}
