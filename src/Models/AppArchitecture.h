#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// The processor architectures of an application's executable. The raw values are the display texts.
enum class AppArchitecture {
    universal,
    appleSilicon,
    intel,
    unknown,
};

QString rawValue(AppArchitecture value);

template <> std::optional<AppArchitecture> fromRawValue<AppArchitecture>(QStringView rawValue);

} // namespace tovrel
