#pragma once

#include "Models/FileIdentity.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovrel {

// One copy in a group of duplicate files.
struct DuplicateFileCopy
{
    QString id{}; // equal to url
    QString url{};
    QString name{};                // the last path component of url
    QString parentDirectoryName{}; // the full path of the folder that holds the copy
    qint64 sizeBytes = 0;
    std::optional<QDateTime> modifiedDate{};
    bool isSuggestedOriginal = false;
    bool isSelected = false;
    std::optional<FileIdentity> identity{}; // the file offered: it is moved only while still this one

    bool operator==(const DuplicateFileCopy &) const = default;
};

size_t qHash(const DuplicateFileCopy &copy, size_t seed = 0);

} // namespace tovrel
