import QtQuick
import Tovrel

// A spring of the given response (seconds) and damping fraction.
SpringAnimation {
    property real response: Glass.move.response
    property real dampingFraction: Glass.move.dampingFraction

    readonly property springParameters parameters: Motion.spring(response, dampingFraction)

    spring: parameters.spring
    damping: parameters.damping
    epsilon: 0.001
}
