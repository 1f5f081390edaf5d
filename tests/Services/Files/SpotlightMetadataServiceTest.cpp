/*
 * Checks how two dates are read from a file's attribute set: the last use, which may come from a
 * single date, a list of dates or both, and the date added. Each test with a store fills a fake
 * one by path and passes it to the service, which asks it for that path's attributes. Values of an
 * unexpected type must yield no date. The last test passes no store and so exercises the default
 * one.
 */
#include "Services/Files/SpotlightMetadataService.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QVariantList>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// Unlike the shared fake, this one holds whole attribute sets, values of the wrong type included.
class FakeMetadataStore final : public SpotlightMetadataStore
{
public:
    std::optional<QVariantMap> attributes(const QString &path) const override
    {
        const auto found = items.constFind(path);
        // An unknown path gives nullopt, while a known path without attributes gives an empty map,
        // so tests can tell the two apart.
        return found == items.cend() ? std::nullopt : std::optional<QVariantMap>(*found);
    }

    QHash<QString, QVariantMap> items;
};

QDateTime may(int day)
{
    return QDateTime(QDate(2024, 5, day), QTime(12, 0));
}

TEST(SpotlightMetadataServiceTest, LastUsedIsTheLatestOfTheDateAndTheList)
{
    const QString lastUsed = QStringLiteral("kMDItemLastUsedDate");
    const QString usedDates = QStringLiteral("kMDItemUsedDates");
    struct Case
    {
        const char *what;
        QVariantMap attributes;
        std::optional<QDateTime> expected;
    };
    // The first list is out of order, so taking its last entry would give 4 May instead of 9 May.
    // One entry that is not a date discards the whole list: with 9 May and the number 5 in it, the
    // answer falls back to the single date, 3 May.
    const QList<Case> cases{
        {"list later than the date",
         {{lastUsed, may(3)}, {usedDates, QVariantList{may(1), may(9), may(4)}}},
         may(9)},
        {"date later than the list",
         {{lastUsed, may(20)}, {usedDates, QVariantList{may(1), may(9)}}},
         may(20)},
        {"list only", {{usedDates, QVariantList{may(2), may(7)}}}, may(7)},
        {"date only", {{lastUsed, may(3)}}, may(3)},
        {"neither", {{QStringLiteral("kMDItemDisplayName"), QStringLiteral("Notes")}}, std::nullopt},
        {"date of the wrong type", {{lastUsed, QStringLiteral("2024-05-03")}}, std::nullopt},
        {"list that is not all dates", {{lastUsed, may(3)}, {usedDates, QVariantList{may(9), 5}}}, may(3)},
        {"list of the wrong type", {{usedDates, may(9)}}, std::nullopt},
        {"empty list", {{usedDates, QVariantList{}}}, std::nullopt},
    };
    for (const Case &testCase : cases) {
        FakeMetadataStore store;
        store.items.insert(QStringLiteral("/Applications/Notes.app"), testCase.attributes);
        EXPECT_EQ(SpotlightMetadataService::lastUsedDate(QStringLiteral("/Applications/Notes.app"), store),
                  testCase.expected)
            << testCase.what;
    }
}

TEST(SpotlightMetadataServiceTest, DateAddedMustBeADate)
{
    FakeMetadataStore store;
    store.items.insert(QStringLiteral("/a"), {{QStringLiteral("kMDItemDateAdded"), may(5)}});
    store.items.insert(QStringLiteral("/b"),
                       {{QStringLiteral("kMDItemDateAdded"), QStringLiteral("yesterday")}});
    // Known to the store but without attributes, unlike "/not-indexed" below, which the store does
    // not hold at all. Both must give no date.
    store.items.insert(QStringLiteral("/c"), {});
    EXPECT_EQ(SpotlightMetadataService::dateAdded(QStringLiteral("/a"), store), may(5));
    EXPECT_EQ(SpotlightMetadataService::dateAdded(QStringLiteral("/b"), store), std::nullopt);
    EXPECT_EQ(SpotlightMetadataService::dateAdded(QStringLiteral("/c"), store), std::nullopt);
    EXPECT_EQ(SpotlightMetadataService::dateAdded(QStringLiteral("/not-indexed"), store), std::nullopt);
}

TEST(SpotlightMetadataServiceTest, ThisSystemKeepsNoIndex)
{
    // The root folder exists, so an empty answer cannot be put down to a bad path.
    EXPECT_EQ(SpotlightMetadataService::dateAdded(QStringLiteral("/")), std::nullopt);
    EXPECT_EQ(SpotlightMetadataService::lastUsedDate(QStringLiteral("/")), std::nullopt);
}

} // namespace
} // namespace tovrel
