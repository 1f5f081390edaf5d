import QtQuick

// The highlight on the glass model, as a layer effect: a white radial light blended with the overlay
// mode, only where `maskSource` (the base picture) is drawn. A part drawn apart from the model, over its
// lit base (the needle, a dot, the bead), is lit where it stands on it and as the whole model would be:
// its layer covers `area` of the model's square, scaled by `areaScale` about its centre, and holds it
// `turn` degrees back about `pivot`. Needs a scene graph that runs shaders.
ShaderEffect {
    // The layer; set by the layer.
    property var source
    property var maskSource
    property point lightCentre: Qt.point(0.5, 0.34)
    property real lightRadius: 0.44
    property real lightStrength: 0.55
    // Unit point of the square the layer turns about, and the turn in degrees (clockwise).
    property point pivot: Qt.point(0.5, 0.5)
    property real turn: 0
    // Where the layer stands on the model's square, in unit lengths of the square.
    property rect area: Qt.rect(0, 0, 1, 1)
    property real areaScale: 1
    readonly property real turnRadians: turn * Math.PI / 180
    // Whether the layer is drawn over the lit base picture rather than being the whole model.
    property bool isOverBase: false
    readonly property real onBase: isOverBase ? 1 : 0

    fragmentShader: "qrc:/Tovrel/Glass/glass-light.frag.qsb"
}
