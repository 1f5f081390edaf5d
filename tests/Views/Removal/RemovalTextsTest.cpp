#include "Views/Removal/RemovalTexts.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

const char *const itemGone = "Item no longer exists on disk.";

TrashOperationFailure failed(const char *path, const char *reason = itemGone, bool isFile = true)
{
    return {QString::fromUtf8(path), QString::fromUtf8(reason), isFile};
}

TrashOperationFailure failedFolder(const char *path, const char *reason = itemGone)
{
    return failed(path, reason, false);
}

TEST(RemovalTextsTest, SummaryNamesWhatMovedThenUpToThreeFailuresAndTheFirstReason)
{
    struct Case
    {
        const char *name;
        TrashOperationResult result;
        const char *expected;
    };
    const Case cases[] = {
        {"no failure",
         {.trashedURLs = {"/h/a", "/h/b", "/h/c"}, .restorable = {}, .freedBytes = 3'000'000, .failures = {}},
         "3 MB moved to Trash"},
        {"two moved, one failed",
         {.trashedURLs = {"/h/a", "/h/b"},
          .restorable = {},
          .freedBytes = 1'500'000,
          .failures = {failed("/h/Downloads/Report.pdf")}},
         "1.5 MB moved to Trash. Not moved: Report. Item no longer exists on disk."},
        {"none moved, five failed",
         {.trashedURLs = {},
          .restorable = {},
          .freedBytes = 0,
          .failures = {failed("/Applications/Editor.app", "Refused."), failed("/h/b.zip"), failed("/h/c"),
                       failed("/h/d"), failed("/h/e")}},
         "Not moved: Editor, b, c and 2 more. Refused."},
        {"exactly three failures",
         {.trashedURLs = {},
          .restorable = {},
          .freedBytes = 0,
          .failures = {failed("/h/a.tar.gz"), failed("/h/.profile"), failed("/h/c/")}},
         "Not moved: a.tar, .profile, c. Item no longer exists on disk."},
        {"folders keep their whole names, applications go by theirs",
         {.trashedURLs = {},
          .restorable = {},
          .freedBytes = 0,
          .failures = {failedFolder("/h/Library/Caches/com.example.cachey"),
                       failedFolder("/h/Library/Application Support/Notes 2.0/"),
                       failedFolder("/Applications/Editor.app")}},
         "Not moved: com.example.cachey, Notes 2.0, Editor. Item no longer exists on disk."},
    };
    for (const Case &each : cases) {
        EXPECT_EQ(summary(each.result), QString::fromUtf8(each.expected)) << each.name;
    }
}

TEST(RemovalTextsTest, NamesInMessagesShowTheirHidingCharactersAndCannotReorderTheSentence)
{
    const QString arabic = QStringLiteral("\u062A\u0642\u0631\u064A\u0631");
    const TrashOperationResult result{.trashedURLs = {},
                                      .restorable = {},
                                      .freedBytes = 0,
                                      .failures = {failed("/h/invoice\u202Efdp.exe"),
                                                   failed("/h/\u200Bhidden.pdf"),
                                                   {QStringLiteral("/h/") + arabic + QStringLiteral(".pdf"),
                                                    QStringLiteral("Refused."), true}}};
    EXPECT_EQ(summary(result), QStringLiteral("Not moved: invoice\\u{202E}fdp, \\u{200B}hidden, \u2068") +
                                   arabic + QStringLiteral("\u2069. Item no longer exists on disk."));
    EXPECT_EQ(startupHelperRemovedText(QStringLiteral("Sync\nNow")),
              QStringLiteral("Sync\\u{000A}Now no longer starts with your Mac"));
}

TEST(RemovalTextsTest, PutBackSaysWhatStayedOrThatEverythingIsBack)
{
    const PutBackResult clean{.restored = 2, .failures = {}};
    const PutBackResult taken{
        .restored = 1,
        .failures = {failed("/h/Report.pdf", "Something with the same name is already there.")}};
    const PutBackResult folderTaken{
        .restored = 0,
        .failures = {failedFolder("/h/Library/Caches/com.example.cachey",
                                  "Something with the same name is already there.")}};
    EXPECT_EQ(putBackText(clean, RemovalRequest::Source::files),
              QStringLiteral("Everything is back where it was"));
    EXPECT_EQ(putBackText(clean, RemovalRequest::Source::junk),
              QStringLiteral("Everything is back where it was"));
    EXPECT_EQ(putBackText(clean, RemovalRequest::Source::startup),
              QStringLiteral("Back in place. It starts again the next time you log in"));
    EXPECT_EQ(putBackText(taken, RemovalRequest::Source::startup),
              QStringLiteral("Still in the Trash: Report. Something with the same name is already there."));
    EXPECT_EQ(putBackText(folderTaken, RemovalRequest::Source::junk),
              QStringLiteral("Still in the Trash: com.example.cachey. Something with the same name is "
                             "already there."));
}

TEST(RemovalTextsTest, EnglishListsKeepTheirAndWhateverTheLocale)
{
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(englishList({"Alpha", "Beta"}), QStringLiteral("Alpha and Beta"));
    EXPECT_EQ(englishList({"Alpha", "Beta", "Gamma"}), QStringLiteral("Alpha, Beta, and Gamma"));
    QLocale::setDefault(previous);
}

} // namespace
} // namespace tovrel
