#pragma once

#include "Models/SystemDataCategory.h"

namespace tovrel {

// What the Junk screen shows of one System Data category: its total, how many items it holds and
// whether all of them are selected (never when it holds none).
struct SystemDataCategorySummary
{
    SystemDataCategory category = SystemDataCategory::userCaches;
    qint64 totalBytes = 0;
    qint64 itemCount = 0;
    bool areAllSelected = false;

    bool operator==(const SystemDataCategorySummary &) const = default;
};

} // namespace tovrel
