#pragma once

#include "Models/FullDiskAccessStatus.h"

#include <functional>

namespace tovrel {

// The Full Disk Access probe of the view models, asked on the main thread.
using AccessProbe = std::function<FullDiskAccessStatus()>;

} // namespace tovrel
