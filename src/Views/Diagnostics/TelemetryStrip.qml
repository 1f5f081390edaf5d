import QtQuick
import QtQuick.Layouts
import Tovrel

// Processor load, heat and memory pressure, side by side in cards of equal width.
RowLayout {
    id: strip

    property DiagnosticsViewModel viewModel
    property DiagnosticsViewState viewState

    spacing: 14

    CPULoadCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        viewModel: strip.viewModel
        viewState: strip.viewState
    }
    ThermalStateCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        viewState: strip.viewState
    }
    MemoryPressureCard {
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.fillHeight: true
        viewState: strip.viewState
    }
}
