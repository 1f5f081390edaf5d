#pragma once

#include "App/AppState.h"

#include <QString>

#include <memory>

namespace tovrel {

// The application state as the program runs it: the live services of the home folder, the program's
// settings file, the Full Disk Access probe, real pauses and the system clock. Without a window check,
// live monitoring takes its first sample only.
std::unique_ptr<AppState> makeLiveAppState(const QString &homeDirectory,
                                           DiagnosticsViewModel::WindowVisibility isWindowVisible = {});

} // namespace tovrel
