import QtQuick
import Tovrel

// The activity page alone at the sheet's width and as tall as its content, so that one picture shows
// all of it.
Rectangle {
    id: page

    required property DiagnosticsViewModel viewModel

    color: DS.colors.canvasBackground

    DiagnosticsView {
        width: 1000
        height: contentHeight
        viewModel: page.viewModel
    }
}
