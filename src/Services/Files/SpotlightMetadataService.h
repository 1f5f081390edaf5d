#pragma once

#include "Platform/SpotlightMetadataStore.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovrel::SpotlightMetadataService {

// When the item arrived on this machine, as the metadata index recorded it.
std::optional<QDateTime> dateAdded(const QString &path,
                                   const SpotlightMetadataStore &store = SpotlightMetadataStore::system());

// The latest of the index's last-used date and its list of used dates.
std::optional<QDateTime> lastUsedDate(const QString &path,
                                      const SpotlightMetadataStore &store = SpotlightMetadataStore::system());

} // namespace tovrel::SpotlightMetadataService
