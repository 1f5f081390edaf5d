#pragma once

#include <QString>

namespace tovrel {

// An item moved to the Trash that can be put back.
struct TrashedItem
{
    QString originalURL; // where the item was
    QString trashURL;    // where it lies in the Trash
};

} // namespace tovrel
