/*
 * Answers the filter bar's questions from the arguments alone: chip texts and positions, spoken
 * names, symbols and what is shown. Nothing is kept between calls.
 */
#include "Views/Shelf/ShelfFilterRules.h"

#include "Models/UnusedAge.h"

#include <algorithm>

namespace tovrel {

QString ShelfFilterRules::ageTitle(int age)
{
    const std::optional<UnusedAge> found = fromRawValue<UnusedAge>(age);
    return found ? title(*found) : QString();
}

int ShelfFilterRules::chosenChip(const QVariantList &choices, const QVariant &age)
{
    // An absent age would convert to 0 and could match a chip of value 0, so the conversion flag
    // is checked first.
    bool isNumber = false;
    const int value = age.toInt(&isNumber);
    if (!isNumber) {
        return -1;
    }
    // The first match wins: for choices 30, 90, −1 and age 90 the result is 1.
    const auto found = std::find_if(choices.cbegin(), choices.cend(),
                                    [value](const QVariant &choice) { return choice.toInt() == value; });
    return found == choices.cend() ? -1 : static_cast<int>(found - choices.cbegin());
}

QString ShelfFilterRules::sortAccessibleName(const QString &sortTitle)
{
    return QStringLiteral("Change order, now ") + sortTitle;
}

QString ShelfFilterRules::moreFiltersSymbol(bool isFiltered)
{
    return isFiltered ? QStringLiteral("line.3.horizontal.decrease.circle.fill")
                      : QStringLiteral("line.3.horizontal.decrease.circle");
}

bool ShelfFilterRules::moreFiltersTapOpens(bool isMenuOpen)
{
    return !isMenuOpen;
}

bool ShelfFilterRules::showsSearchField(bool isSearching, const QString &search)
{
    return isSearching || !search.isEmpty();
}

} // namespace tovrel
