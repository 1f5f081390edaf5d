import QtQuick

// The highlight on the glass model, as the model's layer effect: a white radial light blended with the
// overlay mode, only where `maskSource` (the base picture) is drawn. Needs a scene graph that runs
// shaders.
ShaderEffect {
    // The model's layer; set by the layer.
    property var source
    property var maskSource
    property point lightCentre: Qt.point(0.5, 0.34)
    property real lightRadius: 0.44
    property real lightStrength: 0.55

    fragmentShader: "qrc:/Tovrel/Glass/glass-light.frag.qsb"
}
