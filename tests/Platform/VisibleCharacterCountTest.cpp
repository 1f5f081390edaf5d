#include "Platform/VisibleCharacterCount.h"

#include <QString>

#include <gtest/gtest.h>

using namespace tovrel;

TEST(VisibleCharacterCount, CountsWhatAReaderSeesAsOneCharacter)
{
    struct Case
    {
        const char *name;
        QString text;
        qsizetype expected;
    };
    const Case cases[] = {
        {"empty", QString(), 0},
        {"plain letters", QStringLiteral("Report"), 6},
        {"letter with a combining accent", QString::fromUtf8("nai\u0308ve"), 5},
        {"character outside the basic plane", QString::fromUtf8("a\U0001F600b"), 3},
        {"emoji joined into one", QString::fromUtf8("\U0001F469\u200D\U0001F4BB!"), 2},
        {"flag of two regional letters", QString::fromUtf8("\U0001F1E9\U0001F1EA"), 1},
        {"carriage return and line feed", QStringLiteral("a\r\nb"), 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(visibleCharacterCount(c.text), c.expected) << c.name;
}
