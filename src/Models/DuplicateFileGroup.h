#pragma once

#include "Models/DuplicateFileCopy.h"

#include <QList>
#include <QString>

namespace tovrel {

// Files with the same size and the same SHA-256 digest.
struct DuplicateFileGroup
{
    QString id{};     // equal to sha256
    QString sha256{}; // lower-case hexadecimal
    qint64 fileSizeBytes = 0;
    QList<DuplicateFileCopy> copies{}; // the suggested original first

    // What removing every copy but one would free; stops at the largest 64-bit value.
    qint64 reclaimableBytes() const;

    bool operator==(const DuplicateFileGroup &) const = default;
};

size_t qHash(const DuplicateFileGroup &group, size_t seed = 0);

} // namespace tovrel
