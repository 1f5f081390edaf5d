#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// Whether the program may read the user's protected folders.
enum class FullDiskAccessStatus {
    granted,
    denied,
    unknown,
};

// The case's name ("granted", "denied", "unknown"): how the status reaches the screens, having no raw
// value.
inline QString caseName(FullDiskAccessStatus status)
{
    switch (status) {
    case FullDiskAccessStatus::granted:
        return QStringLiteral("granted");
    case FullDiskAccessStatus::denied:
        return QStringLiteral("denied");
    case FullDiskAccessStatus::unknown:
        break;
    }
    return QStringLiteral("unknown");
}

} // namespace tovrel
