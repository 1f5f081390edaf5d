import Tovrel

// The standard motion of the workspace.
Spring {
    response: Glass.move.response
    dampingFraction: Glass.move.dampingFraction
}
