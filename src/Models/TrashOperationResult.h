#pragma once

#include "Models/TrashedItem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tovrel {

// An item that was not moved, with the sentence shown to the user.
struct TrashOperationFailure
{
    QString url;
    QString reason;
};

// What one or more moves to the Trash did. Results add up: each list of the left operand comes
// first, and the freed bytes are summed.
struct TrashOperationResult
{
    QStringList trashedURLs;       // former locations, in the order moved
    QList<TrashedItem> restorable; // the moves whose place in the Trash is known, same order
    qint64 freedBytes = 0;         // planned sizes of the moved items; sizes below 1 are not counted
    QList<TrashOperationFailure> failures;

    // The byte sum stops at the 64-bit limits instead of wrapping.
    friend TrashOperationResult operator+(TrashOperationResult left, const TrashOperationResult &right);
};

} // namespace tovrel
