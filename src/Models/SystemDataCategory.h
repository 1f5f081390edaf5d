#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The kinds of System Data findings. The raw value is the display title and the identity.
enum class SystemDataCategory {
    userCaches,
    oldInstallers,
    xcodeDerivedData,
    developerCaches,
    iosBackups,
};

QString rawValue(SystemDataCategory value);

template <> std::optional<SystemDataCategory> fromRawValue<SystemDataCategory>(QStringView rawValue);
template <> std::span<const SystemDataCategory> allCases<SystemDataCategory>();

// The one-sentence explanation shown with the category.
QString description(SystemDataCategory category);

} // namespace tovrel
