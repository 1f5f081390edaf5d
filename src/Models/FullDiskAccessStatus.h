#pragma once

#include "Models/RawValue.h"

namespace tovrel {

// Whether the program may read the user's protected folders.
enum class FullDiskAccessStatus {
    granted,
    denied,
    unknown,
};

} // namespace tovrel
