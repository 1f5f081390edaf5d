import QtQuick
import Tovrel

// A timed change along one of the standard curves (Motion.easeOut, easeIn, easeInOut); animates
// numbers and colours alike.
PropertyAnimation {
    property var curve: Motion.easeOut

    easing.type: Easing.BezierSpline
    easing.bezierCurve: curve
}
