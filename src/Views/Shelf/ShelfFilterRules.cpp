#include "Views/Shelf/ShelfFilterRules.h"

#include "Models/UnusedAge.h"

namespace tovrel {

QString ShelfFilterRules::ageTitle(int age)
{
    const std::optional<UnusedAge> found = fromRawValue<UnusedAge>(age);
    return found ? title(*found) : QString();
}

int ShelfFilterRules::chosenChip(const QList<int> &choices, const QVariant &age)
{
    bool isNumber = false;
    const int value = age.toInt(&isNumber);
    return isNumber ? static_cast<int>(choices.indexOf(value)) : -1;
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

bool ShelfFilterRules::showsSearchField(bool isSearching, const QString &search)
{
    return isSearching || !search.isEmpty();
}

} // namespace tovrel
