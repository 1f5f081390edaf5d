#pragma once

class QQmlEngine;

namespace tovrel::ViewEnvironment {

// The controls' style, fonts, icon theme, the keys that press a focused button and the windows' buffers;
// once, after the QGuiApplication exists and before any window.
void prepareApplication();

// The file and flight icon providers and the import path of our QML module, for an engine that loads our
// views.
void prepareEngine(QQmlEngine &engine);

} // namespace tovrel::ViewEnvironment
