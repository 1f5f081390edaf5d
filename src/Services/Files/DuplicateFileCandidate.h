#pragma once

#include "Models/FileIdentity.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovrel {

// One file the duplicate walk found.
struct DuplicateFileCandidate
{
    QString url;
    std::optional<QDateTime> modifiedDate;
    std::optional<FileIdentity> identity{}; // as the walk saw it before the file was read

    bool operator==(const DuplicateFileCandidate &) const = default;
};

} // namespace tovrel
