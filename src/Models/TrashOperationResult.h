#pragma once

#include "Models/TrashedItem.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

namespace tovrel {

// An item that was not moved, with the sentence shown to the user.
struct TrashOperationFailure
{
    QString url;
    QString reason;
    // A file rather than a folder, as far as could be seen when it failed: messages shorten only a
    // file's name, never a folder's whose dots are part of its name.
    bool isFile = false;

    TrashOperationFailure() = default;
    TrashOperationFailure(QString url, QString reason, bool isFile = false)
        : url(std::move(url)), reason(std::move(reason)), isFile(isFile)
    {}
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
