#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The shelf filter bar's texts and choices; ShelfFilterBar.qml binds these. Ages are UnusedAge raw
// values (days; −1 for never opened).
class ShelfFilterRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The chip text of an age; empty for a value that is no age.
    Q_INVOKABLE static QString ageTitle(int age);
    // The chip of `choices` that shows `age`, or −1 when the age (perhaps none) is not among them.
    Q_INVOKABLE static int chosenChip(const QVariantList &choices, const QVariant &age);
    Q_INVOKABLE static QString sortAccessibleName(const QString &sortTitle);
    // The "More filters" symbol: filled when the screen has filters beyond its defaults.
    Q_INVOKABLE static QString moreFiltersSymbol(bool isFiltered);
    // A tap on "More filters" opens its menu, or closes it while it is open.
    Q_INVOKABLE static bool moreFiltersTapOpens(bool isMenuOpen);
    // The field shows while the user searches, and whenever there is search text to show.
    Q_INVOKABLE static bool showsSearchField(bool isSearching, const QString &search);
};

} // namespace tovrel
