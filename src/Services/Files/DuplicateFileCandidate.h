#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace tovrel {

// One file the duplicate walk found.
struct DuplicateFileCandidate
{
    QString url;
    std::optional<QDateTime> modifiedDate;

    bool operator==(const DuplicateFileCandidate &) const = default;
};

} // namespace tovrel
