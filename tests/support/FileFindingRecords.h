#pragma once

#include "Models/DuplicateFileGroup.h"
#include "Models/StaleFileItem.h"
#include "Models/SystemDataItem.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tovrel::test {

// An old file last used at `lastAccess`, unselected.
StaleFileItem oldFile(const QString &path, qint64 sizeBytes, const QDateTime &lastAccess);

// A group of copies of one size, the first path the suggested original; none selected.
DuplicateFileGroup duplicateGroup(const QString &digest, qint64 sizeBytes, const QStringList &paths);

// A System Data item named after its last path component, unselected.
SystemDataItem systemDataItem(SystemDataCategory category, const QString &path, qint64 sizeBytes);

// The locations of records, in list order.
template <typename Record> QStringList urlsOf(const QList<Record> &records)
{
    QStringList urls;
    for (const Record &record : records) {
        urls.append(record.url);
    }
    return urls;
}

} // namespace tovrel::test
