#pragma once

#include "Models/TrashOperationResult.h"
#include "Models/TrashedItem.h"
#include "Platform/FreedesktopTrash.h"
#include "Services/Safety/PathSafetyGuard.h"
#include "Services/Safety/TrashOperationItem.h"

#include <QList>

#include <memory>

namespace tovrel {

// What a put back did: how many items went home, and every item that did not.
struct PutBackResult
{
    qint64 restored = 0;
    QList<TrashOperationFailure> failures;
};

// Moves items to the Trash after judging each once more with the safety guard (and, where the scan recorded
// them, checking that the file offered and a copy kept are still the files read), and puts moved items
// back. Both keep going past a failing item and block the calling thread until the list is done.
// A value: copies share the (stateless) Trash they move into.
class TrashService
{
public:
    explicit TrashService(PathSafetyGuard safetyGuard = PathSafetyGuard(),
                          std::shared_ptr<const TrashBackend> trash = std::make_shared<FreedesktopTrash>());

    const PathSafetyGuard &safetyGuard() const { return m_safetyGuard; }

    TrashOperationResult moveToTrash(const QList<TrashOperationItem> &items) const;
    // Applies no safety check: the items are ones this program moved.
    PutBackResult putBack(const QList<TrashedItem> &items) const;

private:
    TrashOperationResult moveOne(const PathSafetyGuard &guard, const TrashOperationItem &item) const;

    PathSafetyGuard m_safetyGuard;
    std::shared_ptr<const TrashBackend> m_trash;
};

} // namespace tovrel
