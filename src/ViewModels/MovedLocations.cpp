/*
 * Filters file lists against a set of moved paths. The constructor stores standardized paths,
 * contains() looks up a location and then its parent folders, and the remaining() overloads drop
 * the items it finds. Duplicate groups are then repaired or dropped as a whole.
 */
#include "ViewModels/MovedLocations.h"

#include "Models/PathComponents.h"
#include "Platform/PathForms.h"

#include <algorithm>

namespace tovrel {

namespace {

template <typename Item> QList<Item> withoutMoved(QList<Item> items, const MovedLocations &moved)
{
    items.removeIf([&moved](const Item &item) { return moved.contains(item.url); });
    return items;
}

} // namespace

MovedLocations::MovedLocations(const QStringList &locations)
{
    for (const QString &location : locations) {
        m_paths.insert(PathForms::standardized(location));
    }
}

bool MovedLocations::contains(const QString &location) const
{
    // With /a/b moved, /a/b/c misses at first, then its parent /a/b matches. The root is tested
    // before the lookup, so even a stored "/" matches nothing.
    for (QString path = PathForms::standardized(location); !path.isEmpty();
         path = deletingLastPathComponent(path)) {
        if (path == QLatin1String("/")) {
            return false;
        }
        if (m_paths.contains(path)) {
            return true;
        }
    }
    return false;
}

QList<StaleFileItem> MovedLocations::remaining(QList<StaleFileItem> files) const
{
    return withoutMoved(std::move(files), *this);
}

QList<SystemDataItem> MovedLocations::remaining(QList<SystemDataItem> items) const
{
    return withoutMoved(std::move(items), *this);
}

QList<DuplicateFileGroup> MovedLocations::remaining(const QList<DuplicateFileGroup> &groups) const
{
    QList<DuplicateFileGroup> kept;
    for (DuplicateFileGroup group : groups) {
        group.copies = withoutMoved(std::move(group.copies), *this);
        const bool hasOriginal =
            std::any_of(group.copies.cbegin(), group.copies.cend(),
                        [](const DuplicateFileCopy &copy) { return copy.isSuggestedOriginal; });
        if (!group.copies.isEmpty() && !hasOriginal) {
            group.copies.first().isSuggestedOriginal = true;
            group.copies.first().isSelected = false;
        }
        // Of three copies, losing one keeps the group with two; losing two leaves a single file,
        // which duplicates nothing.
        if (group.copies.size() >= 2) {
            kept.append(std::move(group));
        }
    }
    return kept;
}

} // namespace tovrel
