#pragma once

#include "Models/InstalledAppItem.h"
#include "Models/RawValue.h"

#include <QDateTime>
#include <QString>

namespace tovrel {

// The filters of the application list. The raw value is the display title and the identity.
enum class AppFilterOption {
    all,
    unused,
    neverOpened,
    unused10Months,
    likelyTrials,
    unused90Days,
    intelRosetta,
    largest,
};

QString rawValue(AppFilterOption option);
template <> std::optional<AppFilterOption> fromRawValue<AppFilterOption>(QStringView rawValue);
template <> std::span<const AppFilterOption> allCases<AppFilterOption>();

// Whether the filter keeps the application, its day counts taken against `now`. The usage filters never
// keep a protected application; "Intel / Rosetta" and "Largest (500 MB+)" do.
bool keeps(AppFilterOption option, const InstalledAppItem &app, const QDateTime &now);

} // namespace tovrel
