#pragma once

#include "Models/FileIdentity.h"
#include "Models/OfferedFile.h"
#include "Services/Safety/PathSafetyContext.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace tovrel {

// One item to move to the Trash, with what the guard judges it for.
struct TrashOperationItem
{
    QString url;
    qint64 sizeBytes; // as the scan measured it; counted as freed when the move succeeds
    PathSafetyContext context;
    std::optional<QString> bundleIdentifier; // only for application bundles
    // The file as it was offered, when a scan recorded it: it is moved only while it is still that file.
    std::optional<FileIdentity> offeredIdentity;
    // For a duplicate copy, the copies of its group that stay behind: it is moved only while one of them is
    // still the file that was read. Empty when the whole group goes.
    QList<OfferedFile> keptCopies;

    TrashOperationItem(QString url, qint64 sizeBytes, PathSafetyContext context,
                       std::optional<QString> bundleIdentifier = std::nullopt)
        : url(std::move(url)), sizeBytes(sizeBytes), context(std::move(context)),
          bundleIdentifier(std::move(bundleIdentifier))
    {}
};

} // namespace tovrel
