#pragma once

class QQmlEngine;

namespace tovrel::ViewEnvironment {

// The controls' style, fonts and icon theme; once, after the QGuiApplication exists.
void prepareApplication();

// The file icon provider and the import path of our QML module, for an engine that loads our views.
void prepareEngine(QQmlEngine &engine);

} // namespace tovrel::ViewEnvironment
