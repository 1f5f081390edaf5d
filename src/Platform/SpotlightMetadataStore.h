#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace tovrel {

// The metadata index of the desktop: for an item, its attributes by name ("kMDItemDateAdded",
// "kMDItemLastUsedDate", "kMDItemUsedDates", ...), dates as QDateTime and lists as QVariantList.
class SpotlightMetadataStore
{
public:
    virtual ~SpotlightMetadataStore() = default;

    // None when the index cannot describe the item.
    virtual std::optional<QVariantMap> attributes(const QString &path) const = 0;

    // The store of this system. Linux keeps no such index, so it describes no item.
    static const SpotlightMetadataStore &system();
};

} // namespace tovrel
