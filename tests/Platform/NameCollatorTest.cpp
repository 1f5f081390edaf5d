#include "Platform/NameCollator.h"

#include <QList>
#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace tovrel {
namespace {

class NameCollatorTest : public ::testing::Test
{
protected:
    // The C locale, which a bare environment gives, must still order names as a reader expects.
    static void SetUpTestSuite() { QLocale::setDefault(QLocale::c()); }
};

TEST_F(NameCollatorTest, OrdersNamesByLetterRegardlessOfCaseAndAccents)
{
    struct Case
    {
        QString left;
        QString right;
        int expectedSign;
    };
    const QList<Case> cases{
        {QStringLiteral("alpha"), QStringLiteral("Beta"), -1},
        {QStringLiteral("Beta"), QStringLiteral("alpha"), 1},
        {QStringLiteral("Editor"), QStringLiteral("editor"), 0},
        // By code point "É" would follow every unaccented capital.
        {QStringLiteral("Éclair"), QStringLiteral("Zebra"), -1},
        {QStringLiteral("zebra"), QStringLiteral("Äpfel"), 1},
    };
    for (const Case &testCase : cases) {
        const int result = NameCollator::compare(testCase.left, testCase.right);
        EXPECT_EQ((result > 0) - (result < 0), testCase.expectedSign)
            << testCase.left.toStdString() << " vs " << testCase.right.toStdString();
    }
}

TEST_F(NameCollatorTest, AStableSortKeepsNamesThatDifferOnlyInCaseInTheirOrder)
{
    QStringList names{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("Beta"),
                      QStringLiteral("alpha")};
    std::stable_sort(names.begin(), names.end(), NameCollator::lessThan);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Alpha"), QStringLiteral("alpha"), QStringLiteral("beta"),
                                  QStringLiteral("Beta")}));
}

TEST_F(NameCollatorTest, KeptKeysOrderAsComparedAndOutlastANarrowedListButNotNewScans)
{
    const auto names = [](const QString &prefix, int count) {
        QStringList list;
        for (int index = 0; index < count; ++index) {
            list << prefix + QString::number(index);
        }
        return list;
    };
    NameCollator::SortKeys keys;
    const auto sortWith = [&keys](const QStringList &texts) {
        for (const QString &text : texts) {
            keys.of(text);
        }
        keys.endSort();
    };
    EXPECT_LT(keys.of(QStringLiteral("Éclair")).compare(keys.of(QStringLiteral("zebra"))), 0);
    EXPECT_EQ(keys.of(QStringLiteral("Editor")).compare(keys.of(QStringLiteral("editor"))), 0);
    keys.endSort();

    const QStringList shown = names(QStringLiteral("file "), 100);
    sortWith(shown);
    sortWith(shown.mid(0, 3)); // a search
    EXPECT_GE(keys.size(), 100) << "clearing the search finds every key kept";

    // New scans, each of other names.
    for (const QString &scan : {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}) {
        sortWith(names(scan, 300));
        EXPECT_GE(keys.size(), 300);
        EXPECT_LE(keys.size(), 600) << "keys of names gone are forgotten, at scan " << scan.toStdString();
    }
}

} // namespace
} // namespace tovrel
