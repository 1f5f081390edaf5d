#include "Models/ShownName.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

const QString fsi = QStringLiteral("\u2068");
const QString lri = QStringLiteral("\u2066");
const QString pdi = QStringLiteral("\u2069");

QString printableASCIIButBackslash()
{
    QString text;
    for (char16_t unit = u' '; unit <= u'~'; ++unit) {
        if (unit != u'\\') {
            text += QChar(unit);
        }
    }
    return text;
}

TEST(ShownNameTest, WritesEveryHidingCharacterAsAnEscapeAndLeavesOrdinaryTextAlone)
{
    struct Case
    {
        const char *what;
        QString name;
        QString shown;
    };
    const Case cases[] = {
        {"ordinary", QStringLiteral("Report 2024 (final).pdf"), QStringLiteral("Report 2024 (final).pdf")},
        {"accents, precomposed and combining", QStringLiteral("Café Mu\u0308ller.txt"),
         QStringLiteral("Café Mu\u0308ller.txt")},
        {"right-to-left override", QStringLiteral("invoice\u202Efdp.exe"),
         QStringLiteral("invoice\\u{202E}fdp.exe")},
        {"zero-width spaces", QStringLiteral("\u200B\u200Bhidden.pdf"),
         QStringLiteral("\\u{200B}\\u{200B}hidden.pdf")},
        {"newline", QStringLiteral("line1\nline2.pdf"), QStringLiteral("line1\\u{000A}line2.pdf")},
        {"tab", QStringLiteral("tab\there.pdf"), QStringLiteral("tab\\u{0009}here.pdf")},
        {"escape and delete", QStringLiteral("\x1B[31mred\x7F"), QStringLiteral("\\u{001B}[31mred\\u{007F}")},
        {"C1 control", QStringLiteral("a\u0085b\u009B"), QStringLiteral("a\\u{0085}b\\u{009B}")},
        {"line and paragraph separators", QStringLiteral("a\u2028b\u2029"),
         QStringLiteral("a\\u{2028}b\\u{2029}")},
        {"embeddings and overrides", QStringLiteral("\u202A\u202B\u202C\u202Dx"),
         QStringLiteral("\\u{202A}\\u{202B}\\u{202C}\\u{202D}x")},
        {"isolates", QStringLiteral("\u2066\u2067\u2068\u2069x"),
         QStringLiteral("\\u{2066}\\u{2067}\\u{2068}\\u{2069}x")},
        {"marks", QStringLiteral("\u200E\u200F\u061Cx"), QStringLiteral("\\u{200E}\\u{200F}\\u{061C}x")},
        {"soft hyphen, word joiner, byte order mark", QStringLiteral("co\u00ADop\u2060\uFEFF"),
         QStringLiteral("co\\u{00AD}op\\u{2060}\\u{FEFF}")},
        {"joiners between Latin letters", QStringLiteral("a\u200Db\u200Cc"),
         QStringLiteral("a\\u{200D}b\\u{200C}c")},
        {"Hangul filler", QStringLiteral("\u3164.txt"), QStringLiteral("\\u{3164}.txt")},
        {"variation selector standing alone", QStringLiteral("\uFE0Fx \uFE0F"),
         QStringLiteral("\\u{FE0F}x \\u{FE0F}")},
        {"variation selector after an escape", QStringLiteral("\u200B\uFE0E"),
         QStringLiteral("\\u{200B}\\u{FE0E}")},
        {"variation selector on a heart", QStringLiteral("\u2764\uFE0F.txt"),
         QStringLiteral("\u2764\uFE0F.txt")},
        {"variation selector after a Latin letter", QStringLiteral("re\uFE00port.pdf"),
         QStringLiteral("re\\u{FE00}port.pdf")},
        {"ideographic variation after a Latin letter", QStringLiteral("a\U000E0100"),
         QStringLiteral("a\\u{E0100}")},
        {"second variation selector on a heart", QStringLiteral("\u2764\uFE0F\uFE0F"),
         QStringLiteral("\u2764\uFE0F\\u{FE0F}")},
        {"ideographic variation", QStringLiteral("\u845B\U000E0100\u57CE"),
         QStringLiteral("\u845B\U000E0100\u57CE")},
        {"standardized variant of an ideograph", QStringLiteral("\u8C48\uFE00"),
         QStringLiteral("\u8C48\uFE00")},
        {"Mongolian free variation selectors", QStringLiteral("\u1820\u180B\u180B a\u180B"),
         QStringLiteral("\u1820\u180B\\u{180B} a\\u{180B}")},
        {"keycap", QStringLiteral("1\uFE0F\u20E3 notes"), QStringLiteral("1\uFE0F\u20E3 notes")},
        {"emoji presentation of a digit outside a keycap", QStringLiteral("1\uFE0F"),
         QStringLiteral("1\\u{FE0F}")},
        {"rainbow flag", QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308"),
         QStringLiteral("\U0001F3F3\uFE0F\u200D\U0001F308")},
        {"joiner after a selector on a Latin letter", QStringLiteral("a\uFE0F\u200D\U0001F308"),
         QStringLiteral("a\\u{FE0F}\\u{200D}\U0001F308")},
        {"two joiners between emoji", QStringLiteral("\U0001F469\u200D\u200D\U0001F4BB"),
         QStringLiteral("\U0001F469\\u{200D}\\u{200D}\U0001F4BB")},
        {"emoji joined into one", QStringLiteral("\U0001F469\U0001F3FD\u200D\U0001F4BB notes"),
         QStringLiteral("\U0001F469\U0001F3FD\u200D\U0001F4BB notes")},
        {"Persian non-joiner", QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645"),
         QStringLiteral("\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645")},
        {"subdivision flag",
         QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F"),
         QStringLiteral("\U0001F3F4\U000E0067\U000E0062\U000E0065\U000E006E\U000E0067\U000E007F")},
        {"tags hiding text after an emoji", QStringLiteral("\U0001F642\U000E0068\U000E0069"),
         QStringLiteral("\U0001F642\\u{E0068}\\u{E0069}")},
        {"flag with tags but no cancel tag", QStringLiteral("\U0001F3F4\U000E0067\U000E0062.txt"),
         QStringLiteral("\U0001F3F4\\u{E0067}\\u{E0062}.txt")},
        {"flag with a cancel tag alone", QStringLiteral("\U0001F3F4\U000E007F"),
         QStringLiteral("\U0001F3F4\\u{E007F}")},
        {"tags after a closed sequence", QStringLiteral("\U0001F3F4\U000E0067\U000E007F\U000E0068\U000E007F"),
         QStringLiteral("\U0001F3F4\U000E0067\U000E007F\\u{E0068}\\u{E007F}")},
        {"tags after the flag's selector", QStringLiteral("\U0001F3F4\uFE0F\U000E0067\U000E007F"),
         QStringLiteral("\U0001F3F4\uFE0F\U000E0067\U000E007F")},
        {"two flags, the second unclosed",
         QStringLiteral("\U0001F3F4\U000E0067\U000E007F\U0001F3F4\U000E0067"),
         QStringLiteral("\U0001F3F4\U000E0067\U000E007F\U0001F3F4\\u{E0067}")},
        {"lone surrogate", QString(QChar(0xD800)) + u'x', QStringLiteral("\\u{D800}x")},
        {"only controls", QStringLiteral("\n\t\u202E\u200B"),
         QStringLiteral("\\u{000A}\\u{0009}\\u{202E}\\u{200B}")},
        {"empty", QString(), QString()},
        {"backslashes as Windows writes them", QStringLiteral("C:\\Users\\ann\\u.txt"),
         QStringLiteral("C:\\Users\\ann\\u.txt")},
        {"text that reads like an escape", QStringLiteral("x\\u{202E}"), QStringLiteral("x\\\\u{202E}")},
        {"backslash before an escape", QStringLiteral("x\\\u202E"), QStringLiteral("x\\\\\\u{202E}")},
        {"two backslashes", QStringLiteral("a\\\\b"), QStringLiteral("a\\\\\\b")},
        {"every printable ASCII character but the backslash", printableASCIIButBackslash(),
         printableASCIIButBackslash()},
        {"unit separator, just below the space",
         QStringLiteral("a\x1F"
                        "b"),
         QStringLiteral("a\\u{001F}b")},
        {"tilde and space at the ends", QStringLiteral(" ~ "), QStringLiteral(" ~ ")},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ShownName::visible(c.name), c.shown) << c.what;
    }
}

// Whatever a name piles up after a letter, each selector is written out: none draws as nothing.
TEST(ShownNameTest, AnyNumberOfSelectorsAfterALetterAreAllWrittenOut)
{
    constexpr int count = 99'999;
    const QString shown = ShownName::visible(QStringLiteral("a") + QString(count, QChar(0xFE0F)));
    EXPECT_EQ(shown, QStringLiteral("a") + QStringLiteral("\\u{FE0F}").repeated(count));
    const QString afterEmoji = ShownName::visible(QStringLiteral("\u2764") + QString(count, QChar(0xFE0F)));
    EXPECT_EQ(afterEmoji, QStringLiteral("\u2764\uFE0F") + QStringLiteral("\\u{FE0F}").repeated(count - 1));
}

TEST(ShownNameTest, TwoDifferentNamesNeverReadAlike)
{
    const QStringList names = {
        QStringLiteral("hidden.pdf"),
        QStringLiteral("\u200Bhidden.pdf"),
        QStringLiteral("\u200B\u200Bhidden.pdf"),
        QStringLiteral("a\u2028b"),
        QStringLiteral("a\nb"),
        QStringLiteral("a\\u{000A}b"),
        QStringLiteral("a\\\\u{000A}b"),
        QStringLiteral("a\\\nb"),
        QStringLiteral("a\\\\\nb"),
        QStringLiteral("x\u202E"),
        QStringLiteral("x\\u{202E}"),
        QStringLiteral("x\\\u202E"),
        QStringLiteral("\uFE0Fx"),
        QStringLiteral("x"),
        QStringLiteral("x\\"),
        QStringLiteral("x\\\\"),
        QStringLiteral("a\u200Db"),
        QStringLiteral("ab"),
        QStringLiteral("report.pdf"),
        QStringLiteral("re\uFE00port.pdf"),
        QStringLiteral("a\uFE0F"),
        QStringLiteral("a\uFE0F\uFE0F"),
        QStringLiteral("a"),
        QStringLiteral("\u2764\uFE0F"),
        QStringLiteral("\u2764\uFE0F\uFE0F"),
        QStringLiteral("\u2764"),
    };
    for (qsizetype first = 0; first < names.size(); ++first) {
        for (qsizetype second = first + 1; second < names.size(); ++second) {
            EXPECT_NE(ShownName::visible(names.at(first)), ShownName::visible(names.at(second)))
                << names.at(first).toStdString() << " and " << names.at(second).toStdString();
        }
    }
}

TEST(ShownNameTest, IsolatesOnlyNamesHoldingRightToLeftTextWhichOtherwiseReadUnchanged)
{
    const QString arabic = QStringLiteral("\u062A\u0642\u0631\u064A\u0631 2024.pdf");
    const QString hebrew = QStringLiteral("\u05E9\u05DC\u05D5\u05DD.txt");
    EXPECT_EQ(ShownName::visible(arabic), arabic);
    EXPECT_EQ(ShownName::name(arabic), fsi + arabic + pdi);
    EXPECT_EQ(ShownName::name(hebrew), fsi + hebrew + pdi);
    // A left-to-right name cannot move the text around it, so it is left exactly as it is.
    EXPECT_EQ(ShownName::name(u"Report.pdf"), QStringLiteral("Report.pdf"));
    EXPECT_EQ(ShownName::name(u"invoice\u202Efdp.exe"), QStringLiteral("invoice\\u{202E}fdp.exe"));
    EXPECT_EQ(ShownName::name(u"\u0645\u0644\u0641\u202Eexe"),
              fsi + QStringLiteral("\u0645\u0644\u0641\\u{202E}exe") + pdi);
}

TEST(ShownNameTest, PathsKeepTheirComponentsLeftToRight)
{
    EXPECT_EQ(ShownName::path(u"/home/ann/invoice\u202Efdp.exe"),
              QStringLiteral("/home/ann/invoice\\u{202E}fdp.exe"));
    EXPECT_EQ(ShownName::path(u"~/Docs\n/a.pdf"), QStringLiteral("~/Docs\\u{000A}/a.pdf"));
    const QString first = QStringLiteral("\u0639\u0631\u0628\u064A");
    const QString second = QStringLiteral("\u0645\u0633\u062A\u0646\u062F\u0627\u062A");
    EXPECT_EQ(ShownName::path(QStringLiteral("~/") + first + u'/' + second + QStringLiteral("/a.pdf")),
              lri + QStringLiteral("~/") + fsi + first + pdi + u'/' + fsi + second + pdi +
                  QStringLiteral("/a.pdf") + pdi);
}

TEST(ShownNameTest, ALongNameIsWrittenWholeForTheLayoutToCut)
{
    const QString plain(1000, u'a');
    EXPECT_EQ(ShownName::visible(plain), plain);
    const QString disguised = QString(996, u'a') + QStringLiteral("\u202Efdp.exe").left(4);
    const QString shown = ShownName::visible(disguised);
    EXPECT_EQ(shown.size(), 996 + 8 + 3);
    EXPECT_TRUE(shown.endsWith(QStringLiteral("a\\u{202E}fdp")));
}

TEST(ShownNameTest, SearchFindsTheNameByWhatIsShownAndByThePlainName)
{
    const QString name = QStringLiteral("Invoice\u202Efdp.exe");
    EXPECT_TRUE(ShownName::matches(name, u"invoice"));
    EXPECT_TRUE(ShownName::matches(name, u"\\u{202e}fdp"));
    EXPECT_TRUE(ShownName::matches(name, u"invoice\u202efdp"));
    EXPECT_TRUE(ShownName::matches(name, u""));
    EXPECT_FALSE(ShownName::matches(name, u"pdf"));
    EXPECT_TRUE(ShownName::matches(u"line1\nline2", u"line1\\u{000a}"));
}

} // namespace
} // namespace tovrel
