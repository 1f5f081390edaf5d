#include "Models/FixedDecimal.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <limits>
#include <string>

namespace tovrel {
namespace {

TEST(FixedDecimalTest, WritesWhatPrintfWritesInTheCLocale)
{
    struct Case
    {
        double value;
        int precision;
        const char *text;
    };
    const Case cases[] = {
        {42.25, 1, "42.2"},                     // 42.25 is stored exactly, and printf rounds the half to even
        {42.27, 1, "42.3"}, {42.35, 1, "42.4"}, // 42.35 is stored a little above the half
        {0, 1, "0.0"},      {0, 2, "0.00"},     {3.27, 2, "3.27"},   {180, 1, "180.0"},
        {23.46, 1, "23.5"}, {-0.04, 1, "-0.0"}, {99.96, 1, "100.0"}, {1e20, 1, "100000000000000000000.0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(fixedDecimal(c.value, c.precision), QString::fromLatin1(c.text)) << c.value;
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*f", c.precision, c.value);
        EXPECT_EQ(fixedDecimal(c.value, c.precision), QString::fromLatin1(printed)) << c.value;
    }
    // The largest value is written in full.
    EXPECT_EQ(fixedDecimal(std::numeric_limits<double>::max(), 2).size(), 309 + 3);
}

TEST(FixedDecimalTest, KeepsThePointUnderAGermanLocale)
{
    const QLocale previous;
    const std::string previousC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The C library's locale too, where the machine has it.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    EXPECT_EQ(fixedDecimal(42.25, 1), QStringLiteral("42.2"));
    EXPECT_EQ(fixedDecimal(1234.5, 2), QStringLiteral("1234.50"));
    std::setlocale(LC_ALL, previousC.c_str());
    QLocale::setDefault(previous);
}

} // namespace
} // namespace tovrel
