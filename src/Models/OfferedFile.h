#pragma once

#include "Models/FileIdentity.h"

#include <QString>

#include <optional>

namespace tovrel {

// A file a scan offered, where it lies and as the scan saw it (when it recorded that).
struct OfferedFile
{
    QString path{};
    std::optional<FileIdentity> identity{};

    bool operator==(const OfferedFile &) const = default;
};

} // namespace tovrel
