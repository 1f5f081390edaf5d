#pragma once

#include "Models/TrashedItem.h"

#include <QString>

#include <optional>

namespace tovrel {

// Why a move to or from the Trash did not happen: the system's error number (0 when the
// failure is not a system error) and the sentence shown to the user.
struct TrashError
{
    int errorNumber = 0;
    QString description;
};

// Why a put back left an item where it is, in words of the Trash's own.
namespace TrashReasons {
// The item was emptied from the Trash (or taken out of it).
inline QString noLongerInTrash()
{
    return QStringLiteral("No longer in the Trash.");
}
// The item is still there, but the info file that names its place is gone.
inline QString recordMissing()
{
    return QStringLiteral("Its Trash record is missing.");
}
// Another item, or another info file, stands under the recorded name.
inline QString somethingElseInPlace()
{
    return QStringLiteral("The Trash now holds something else in its place.");
}
// Whether an item that a put back left behind is still known to be in the Trash.
inline bool leavesItemInTrash(const QString &reason)
{
    return reason != noLongerInTrash() && reason != somethingElseInPlace();
}
} // namespace TrashReasons

// Where an item went in the Trash (an absolute path inside it, or empty when the Trash does not say) and
// what it left there, or why it could not go.
struct TrashMoveResult
{
    QString trashPath;
    std::optional<TrashError> error;
    TrashReceipt receipt{};

    bool succeeded() const { return !error.has_value(); }
};

// The platform's Trash: moves an item in, and moves it back to where it came from.
// Implementations never replace an existing file and never copy across devices.
class TrashBackend
{
public:
    virtual ~TrashBackend() = default;

    virtual TrashMoveResult moveToTrash(const QString &path) const = 0;

    // Moves trashPath back to originalPath, making missing parent folders first, when trashPath still holds
    // what the move left there. Fails with EEXIST when something is already at originalPath; on failure
    // the Trash is left as it is.
    virtual std::optional<TrashError> putBack(const QString &trashPath, const QString &originalPath,
                                              const TrashReceipt &receipt) const = 0;
};

} // namespace tovrel
