#pragma once

#include "Models/FileIdentity.h"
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
    // An old installer as the scan saw it: it is moved only while still this one. Folders of caches and
    // builds change by nature and carry none.
    std::optional<FileIdentity> identity{};

    SystemDataItem() = default;
    SystemDataItem(SystemDataCategory category, const QString &url, const QString &displayName,
                   qint64 sizeBytes, const std::optional<QDateTime> &modifiedDate, bool isSelected);

    bool operator==(const SystemDataItem &) const = default;
};

size_t qHash(const SystemDataItem &item, size_t seed = 0);

} // namespace tovrel
