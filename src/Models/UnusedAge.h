#pragma once

#include "Models/RawValue.h"

#include <QString>

#include <optional>

namespace tovrel {

// An age threshold of the Apps and Files screens. The raw value is the number of days (-1 for "never
// opened") and the identity.
enum class UnusedAge {
    oneMonth = 30,
    threeMonths = 90,
    sixMonths = 180,
    oneYear = 365,
    neverOpened = -1,
};

int rawValue(UnusedAge age);
template <> std::optional<UnusedAge> fromRawValue<UnusedAge>(int rawValue);
template <> std::span<const UnusedAge> allCases<UnusedAge>();

// The chip text.
QString title(UnusedAge age);

// The choices of the Files screen: every age but neverOpened.
std::span<const UnusedAge> unusedAgeFileChoices();

// neverOpened matches by the flag alone; every other age needs a day count of at least its days.
bool matches(UnusedAge age, std::optional<qint64> idleDays, bool neverOpened);

// A short age text for a day count: whole years above 729 days, whole months above 59, else days.
QString unusedAgeLabel(qint64 days);

} // namespace tovrel
