#include "Models/UnusedAge.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<UnusedAge, 5> cases{UnusedAge::oneMonth, UnusedAge::threeMonths, UnusedAge::sixMonths,
                                         UnusedAge::oneYear, UnusedAge::neverOpened};

} // namespace

int rawValue(UnusedAge age)
{
    return static_cast<int>(age);
}

template <> std::optional<UnusedAge> fromRawValue<UnusedAge>(int rawValue)
{
    return caseWithRawValue(std::span<const UnusedAge>(cases), rawValue);
}

template <> std::span<const UnusedAge> allCases<UnusedAge>()
{
    return cases;
}

QString title(UnusedAge age)
{
    switch (age) {
    case UnusedAge::oneMonth:
        return QStringLiteral("1 month");
    case UnusedAge::threeMonths:
        return QStringLiteral("3 months");
    case UnusedAge::sixMonths:
        return QStringLiteral("6 months");
    case UnusedAge::oneYear:
        return QStringLiteral("1 year");
    case UnusedAge::neverOpened:
        return QStringLiteral("Never opened");
    }
    return {};
}

std::span<const UnusedAge> unusedAgeFileChoices()
{
    return std::span<const UnusedAge>(cases).first(4);
}

bool matches(UnusedAge age, std::optional<qint64> idleDays, bool neverOpened)
{
    if (age == UnusedAge::neverOpened) {
        return neverOpened;
    }
    return idleDays && *idleDays >= rawValue(age);
}

QString unusedAgeLabel(qint64 days)
{
    if (days > 729) {
        return QString::number(days / 365) + QStringLiteral(" yr");
    }
    if (days > 59) {
        return QString::number(days / 30) + QStringLiteral(" mo");
    }
    // The unit does not change with the count: 1 gives "1 days".
    return QString::number(days < 0 ? 0 : days) + QStringLiteral(" days");
}

} // namespace tovrel
