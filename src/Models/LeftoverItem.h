#pragma once

#include "Models/LeftoverCategory.h"

#include <QString>

#include <optional>

namespace tovrel {

// One file or folder an application left in the user's library.
struct LeftoverItem
{
    QString id{}; // always equal to url
    LeftoverCategory category = LeftoverCategory::appBundle;
    QString url{};
    QString displayName{};
    qint64 sizeBytes = 0; // allocated size on disk
    bool isSelected = false;

    LeftoverItem() = default;
    // Without a display name the item shows the last component of its location.
    LeftoverItem(LeftoverCategory category, const QString &url, const std::optional<QString> &displayName,
                 qint64 sizeBytes, bool isSelected);

    bool operator==(const LeftoverItem &) const = default;
};

size_t qHash(const LeftoverItem &item, size_t seed = 0);

} // namespace tovrel
