#pragma once

#include "Models/FileIdentity.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovrel {

// One large file that has not been used for a number of days.
struct StaleFileItem
{
    QString id{}; // always equal to url
    QString url{};
    QString name{};                // the last path component of url
    QString parentDirectoryName{}; // the full path of the folder that holds the file
    qint64 sizeBytes = 0;
    std::optional<QDateTime> lastUsedDate{};
    std::optional<QDateTime> contentAccessDate{};
    std::optional<QDateTime> modificationDate{};
    QDateTime effectiveLastAccessDate{}; // the date the staleness rule judged by
    bool isArchiveInstaller = false;
    bool isSelected = false;
    std::optional<FileIdentity> identity{}; // the file offered: it is moved only while still this one

    StaleFileItem() = default;
    StaleFileItem(const QString &url, qint64 sizeBytes, const std::optional<QDateTime> &lastUsedDate,
                  const std::optional<QDateTime> &contentAccessDate,
                  const std::optional<QDateTime> &modificationDate, const QDateTime &effectiveLastAccessDate,
                  bool isArchiveInstaller, bool isSelected);

    qint64 daysStale(const QDateTime &relativeTo) const;

    bool operator==(const StaleFileItem &) const = default;
};

size_t qHash(const StaleFileItem &item, size_t seed = 0);

} // namespace tovrel
