#pragma once

#include "Models/RawValue.h"

#include <QString>
#include <QStringList>

namespace tovrel {

// The type filters of the old-files list, decided by a file's extension. The raw value is the title
// shown in the Type menu and the identity.
enum class StaleFileTypeFilter {
    all,
    videos,
    installers,
    archives,
    audio,
    documents,
    other,
};

QString rawValue(StaleFileTypeFilter value);

template <> std::optional<StaleFileTypeFilter> fromRawValue<StaleFileTypeFilter>(QStringView rawValue);
template <> std::span<const StaleFileTypeFilter> allCases<StaleFileTypeFilter>();

// The lower-case extensions of a listed type, in table order; empty for `all` and `other`.
const QStringList &extensions(StaleFileTypeFilter filter);

// Whether a file location belongs to the filter; also chooses a file's icon by type.
bool matches(StaleFileTypeFilter filter, const QString &path);

} // namespace tovrel
