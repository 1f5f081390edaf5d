#pragma once

#include <QString>

namespace tovrel::NameCollator {

// Localized, case-insensitive comparison of texts shown in order (names of applications, leftovers,
// files): negative, zero or positive like strcmp. Uses the default locale as first used on a thread
// (the neutral order for the C locale); safe from any thread.
int compare(const QString &left, const QString &right);

// Strict "comes before" for stable sorts.
inline bool lessThan(const QString &left, const QString &right)
{
    return compare(left, right) < 0;
}

} // namespace tovrel::NameCollator
