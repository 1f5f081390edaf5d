#include "Services/Safety/TrashService.h"

#include "Platform/FileIdentityAt.h"
#include "Platform/FileWalker.h"

#include <algorithm>
#include <cerrno>

namespace tovrel {
namespace {

const QString itemGone = QStringLiteral("Item no longer exists on disk.");
const QString placeTaken = QStringLiteral("Something with the same name is already there.");
const QString changedSinceScan = QStringLiteral("Changed since the scan.");
const QString keptCopyChanged = QStringLiteral("The copy you kept has changed or is gone.");

// Whether one of the copies that stay is still the file that was read, so the bytes are not all moved.
bool keepsACopy(const QList<OfferedFile> &keptCopies)
{
    return std::any_of(keptCopies.cbegin(), keptCopies.cend(), [](const OfferedFile &copy) {
        return copy.identity && isStillAt(*copy.identity, copy.path);
    });
}

// Whether the item is a file: what is there now, else what its kind of removal always moves.
bool isFileItem(const QString &path, bool kindMovesFilesOnly)
{
    const std::optional<FileEntry> entry = FileWalker::entryAt(path);
    return entry ? entry->kind != FileKind::directory : kindMovesFilesOnly;
}

TrashOperationResult failed(const TrashOperationItem &item, const QString &reason)
{
    // Large and duplicate files and launch-agent lists are files; leftovers and junk may be folders.
    const bool movesFilesOnly = std::holds_alternative<StaleFileContext>(item.context) ||
                                std::holds_alternative<UserLaunchAgentContext>(item.context);
    TrashOperationResult result;
    result.failures.append({item.url, reason, isFileItem(item.url, movesFilesOnly)});
    return result;
}

} // namespace

TrashService::TrashService(PathSafetyGuard safetyGuard, std::shared_ptr<const TrashBackend> trash)
    : m_safetyGuard(std::move(safetyGuard)), m_trash(std::move(trash))
{}

TrashOperationResult TrashService::moveToTrash(const QList<TrashOperationItem> &items) const
{
    // A guard of its own for every batch, so links changed since the scan are judged as they are now.
    const PathSafetyGuard guard = m_safetyGuard.renewed();
    TrashOperationResult result;
    for (const TrashOperationItem &item : items)
        result = std::move(result) + moveOne(guard, item);
    return result;
}

TrashOperationResult TrashService::moveOne(const PathSafetyGuard &guard, const TrashOperationItem &item) const
{
    const PathValidationResult verdict =
        guard.validateTrashOperation(item.url, item.context, item.bundleIdentifier);
    if (!verdict.isAllowed())
        return failed(item, *verdict.blockedSentence());
    // A link is an item of its own, also when it leads nowhere, so existence is judged without following it.
    if (!FileWalker::entryAt(item.url))
        return failed(item, itemGone);
    if (item.offeredIdentity && !isStillAt(*item.offeredIdentity, item.url))
        return failed(item, changedSinceScan);
    if (!item.keptCopies.isEmpty() && !keepsACopy(item.keptCopies))
        return failed(item, keptCopyChanged);

    const TrashMoveResult moved = m_trash->moveToTrash(item.url);
    if (!moved.succeeded())
        return failed(item, moved.error->description);
    TrashOperationResult result;
    result.trashedURLs.append(item.url);
    // A move whose place in the Trash is unknown still counts, but cannot be put back.
    if (!moved.trashPath.isEmpty())
        result.restorable.append({item.url, moved.trashPath, moved.receipt});
    result.freedBytes = item.sizeBytes >= 1 ? item.sizeBytes : 0;
    return result;
}

PutBackResult TrashService::putBack(const QList<TrashedItem> &items) const
{
    PutBackResult result;
    for (const TrashedItem &item : items) {
        if (FileWalker::entryAt(item.originalURL)) {
            result.failures.append({item.originalURL, placeTaken, isFileItem(item.trashURL, false)});
            continue;
        }
        // The place can still be taken after the look (or hold a dangling link); the move never replaces.
        const std::optional<TrashError> error =
            m_trash->putBack(item.trashURL, item.originalURL, item.receipt);
        if (!error)
            ++result.restored;
        else
            result.failures.append({item.originalURL,
                                    error->errorNumber == EEXIST ? placeTaken : error->description,
                                    isFileItem(item.trashURL, false)});
    }
    return result;
}

} // namespace tovrel
