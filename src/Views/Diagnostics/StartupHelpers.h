#pragma once

#include "Models/LaunchAgentItem.h"

#include <QList>
#include <QString>

namespace tovrel {

// The launch agents the Speed section lists as startup helpers, in their order: not Apple's, not
// disabled in their property list, and started at load or kept alive.
QList<LaunchAgentItem> startupHelpers(const QList<LaunchAgentItem> &agents);

// A helper's name for people: the application bundle its program lies in ("Foo Bar" for a program
// inside Foo Bar.app), else the last part of its label longer than three characters, capitalised
// ("Updater" for com.example.updater), else the whole label.
QString friendlyName(const LaunchAgentItem &agent);

} // namespace tovrel
