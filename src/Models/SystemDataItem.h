#pragma once

#include "Models/SystemDataCategory.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovrel {

// One System Data finding.
struct SystemDataItem
{
    QString id{}; // always equal to url
    SystemDataCategory category = SystemDataCategory::userCaches;
    QString url{};
    QString displayName{};
    qint64 sizeBytes = 0;
    std::optional<QDateTime> modifiedDate{};
    bool isSelected = false;

    SystemDataItem() = default;
    SystemDataItem(SystemDataCategory category, const QString &url, const QString &displayName,
                   qint64 sizeBytes, const std::optional<QDateTime> &modifiedDate, bool isSelected);

    bool operator==(const SystemDataItem &) const = default;
};

size_t qHash(const SystemDataItem &item, size_t seed = 0);

} // namespace tovrel
