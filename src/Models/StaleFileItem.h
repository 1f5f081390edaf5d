#pragma once

#include "Models/FileIdentity.h"

#include <QDateTime>
#include <QString>
#include <QStringView>

namespace tovrel {

// One large file that has not been used for a number of days: what the old-files list shows, orders and
// searches by.
struct StaleFileItem
{
    QString id{}; // always equal to url, and shares its text
    QString url{};
    qint64 sizeBytes = 0;
    QDateTime effectiveLastAccessDate{}; // the date the staleness rule judged by
    bool isSelected = false;
    std::optional<FileIdentity> identity{}; // the file offered: it is moved only while still this one

    StaleFileItem() = default;
    StaleFileItem(const QString &url, qint64 sizeBytes, const QDateTime &effectiveLastAccessDate,
                  bool isSelected);

    // The last path component of url and the full path of the folder that holds the file: views of url,
    // so a list of many files keeps each path once. Valid while this record and its url are.
    QStringView name() const;
    QStringView parentDirectoryName() const;

    qint64 daysStale(const QDateTime &relativeTo) const;

    bool operator==(const StaleFileItem &) const = default;
};

size_t qHash(const StaleFileItem &item, size_t seed = 0);

} // namespace tovrel
