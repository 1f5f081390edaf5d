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

} // namespace
} // namespace tovrel
