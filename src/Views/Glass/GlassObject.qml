import QtQuick
import QtQuick.Shapes
import Tovrel

// The glass hero object: the model of `kind` (a GlassKind raw value) that tilts towards the pointer,
// bobs, glows, breathes while busy, turns its needle, drops its junk dots and sends a bead round the
// house. It draws in the largest square that fits. Decorative: it takes no input and is hidden from
// assistive technologies. A screen that keeps its object while another shows tells it through `isShown`:
// hidden, nothing of it moves; shown again, it starts afresh with its entrance.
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
    readonly property bool isPaused: GlassObjectRules.isPaused(Motion.reduce, isBusy, isWindowActive,
                                                               pointer !== null && pointer.isResting)
    // The pointer as the object follows it, a little behind.
    property real pointerX: pointer ? pointer.position.x : 0.5
    property real pointerY: pointer ? pointer.position.y : 0.42
    // 0 to 1 as the object swings in on first showing.
    property real entrance: 0
    readonly property real tiltX: GlassObjectRules.tiltX(pointerY, Motion.reduce)
    readonly property real tiltY: GlassObjectRules.tiltY(pointerX, entrance, Motion.reduce)
    // Shaders and layer effects draw only on a hardware scene graph; elsewhere the model shows unlit.
    readonly property bool isLit: GraphicsInfo.api !== GraphicsInfo.Software
                                  && GraphicsInfo.api !== GraphicsInfo.Unknown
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
        else
            entering.stop()
    }

    function enter() {
        clock.restart()
        if (Motion.reduce) {
            entrance = 1
        } else {
            entering.restart()
        }
    }

    Behavior on pointerX {
        enabled: !Motion.reduce && object.isShown
        Spring {
            response: 0.7
            dampingFraction: 0.8
        }
    }
    Behavior on pointerY {
        enabled: !Motion.reduce && object.isShown
        Spring {
            response: 0.7
            dampingFraction: 0.8
        }
    }
    Spring {
        id: entering
        target: object
        property: "entrance"
        from: 0
        to: 1
        response: 0.9
        dampingFraction: 0.72
    }

    OrbitClock {
        id: clock
        objectName: "clock"
    }

    // A timer rather than an animation of every frame: the scene changes, and so is drawn, at most
    // 30 or 60 times a second whatever the display's rate.
    Timer {
        objectName: "timeline"
        interval: Math.round(1000 * GlassObjectRules.frameInterval(object.isBusy))
        repeat: true
        running: !object.isPaused && object.isWindowShown && !object.isCovered && object.isShown
        onTriggered: clock.frame(object.isBusy)
    }

    // The halo and the lit model in one picture, with room for the breathing halo and the tilt: a frame
    // in which neither changes draws the kept picture again instead of the gradient and the light.
    Item {
        id: picture
        objectName: "picture"

        readonly property real margin: Math.ceil(object.side * 0.2)

        x: Math.round((object.width - object.side) / 2) - margin
        y: Math.round((object.height - object.side) / 2) - margin
        width: object.side + 2 * margin
        height: width
        layer.enabled: object.isLit

        Shape {
            objectName: "halo"
            x: picture.margin
            y: picture.margin
            width: object.side
            height: object.side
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

        Item {
            id: model
            objectName: "model"
            x: picture.margin
            y: picture.margin + object.bob
            width: object.side
            height: object.side
            transform: Matrix4x4 {
                objectName: "modelTurn"
                matrix: object.turn
            }
            layer.enabled: object.isLit
            layer.smooth: true
            layer.effect: GlassLight {
                maskSource: base
                lightCentre: GlassObjectRules.lightCentre(object.tiltX, object.tiltY)
            }

            ModelLayer {
                id: base
                objectName: "base"
                z: 1
                name: GlassObjectRules.image(object.kind)
            }

            Loader {
                objectName: "bead"
                active: object.kind === "home"
                // Still where it is not loaded: an empty item moving inside the lit layer has it drawn again.
                readonly property real angle: active ? clock.angle : 0
                readonly property point centre: GlassObjectRules.beadCentre(angle)
                readonly property bool isInFront: GlassObjectRules.isBeadInFront(angle)
                // Behind the house or in front of it.
                z: isInFront ? 2 : 0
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
                }
            }

            Loader {
                objectName: "junk"
                active: object.kind === "junk"
                anchors.fill: parent
                z: 2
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
                    }
                }
            }
        }
    }

    // The needle stands over the kept picture, not in it: a step of the needle then turns one lit quad
    // instead of drawing the model and the picture again (each twice, as a layer that changed is).
    Item {
        objectName: "needleStand"
        x: picture.x + picture.margin
        y: picture.y + picture.margin + object.bob
        width: object.side
        height: object.side
        transform: Matrix4x4 {
            matrix: object.turn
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
                // The layer holds the needle upright and is drawn turned, so a turn never draws it again;
                // the light is worked out where each point of the needle stands on the model.
                layer.enabled: object.isLit
                layer.smooth: true
                layer.effect: GlassLight {
                    maskSource: base
                    lightCentre: GlassObjectRules.lightCentre(object.tiltX, object.tiltY)
                    pivot: GlassObjectRules.needlePivot
                    turn: needleSpring.value
                    isOverBase: true
                }

                SpringValue {
                    id: needleSpring
                    target: GlassObjectRules.needleAngle(object.needle)
                    animates: !Motion.reduce && object.isWindowActive && !object.isCovered
                              && object.isShown
                    response: 0.9
                    dampingFraction: 0.65
                    // Degrees: a third of a pixel at the tip of the needle of a 240-point gauge.
                    epsilon: 0.25
                }
            }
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
