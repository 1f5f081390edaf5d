#pragma once

#include <QByteArray>
#include <QString>

namespace tovrel {

// What a move left in the Trash, so that put back moves that item and nothing else: the item's device and
// inode there, and the text of the info file written beside it.
struct TrashReceipt
{
    quint64 device = 0;
    quint64 inode = 0;
    QByteArray infoFileText;

    bool operator==(const TrashReceipt &) const = default;
};

// An item moved to the Trash that can be put back.
struct TrashedItem
{
    QString originalURL; // where the item was
    QString trashURL;    // where it lies in the Trash
    TrashReceipt receipt{};
};

} // namespace tovrel
