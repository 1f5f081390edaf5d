/*
 * Pins down, word for word, the sentences shown after a removal and after a put-back. Results are
 * built by hand from plain strings and handed to the text functions, whose whole output is
 * compared, so punctuation, name order and counts are all part of what is checked. The two larger
 * tests run from tables and print the case's name on a mismatch. The last one switches the
 * process-wide default locale and has to put it back for whatever runs after it.
 */
#include "Views/Removal/RemovalTexts.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// These reasons carry their own full stop and appear unchanged in the expected texts. "Permission
// denied", used further down, comes without one and is expected to gain it.
const char *const itemGone = "Item no longer exists on disk.";
const char *const changed = "Changed since the scan.";
const char *const placeTaken = "Something with the same name is already there.";

// The isFile flag decides how the name is shown: as a file, "/h/Downloads/Report.pdf" becomes
// "Report". With false, a suffix stays, except that "Editor.app" still becomes "Editor".
TrashOperationFailure failed(const char *path, const char *reason = itemGone, bool isFile = true)
{
    // Decoding as UTF-8 matters because some of the paths hold characters such as U+202E.
    return {QString::fromUtf8(path), QString::fromUtf8(reason), isFile};
}

TrashOperationFailure failedFolder(const char *path, const char *reason = itemGone)
{
    return failed(path, reason, false);
}

// The moved size leads, and is left out when trashedURLs is empty. If every failure shares one
// reason, the names form one sentence and the reason the next. With several reasons, each group
// reads "names — reason", in order of first appearance.
TEST(RemovalTextsTest, SummaryNamesWhatMovedThenTheFailuresGroupedByTheirReasons)
{
    struct Case
    {
        const char *name;
        TrashOperationResult result;
        const char *expected;
    };
    // At most three names are listed per reason. With b, c, d and e failing alike, the text is "b,
    // c, d and 1 more", and Editor, having another reason, does not add to that count; exactly
    // three names get no "more". Only the last suffix is dropped, so "a.tar.gz" gives "a.tar",
    // while ".profile" stays whole and "/h/c/" gives "c". Sizes are decimal: 1'500'000 bytes read
    // "1.5 MB".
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
         "Not moved: Editor \u2014 Refused. b, c, d and 1 more \u2014 Item no longer exists on disk."},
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
        {"one reason for several names",
         {.trashedURLs = {},
          .restorable = {},
          .freedBytes = 0,
          .failures = {failed("/h/a.txt", changed), failed("/h/b.txt", changed)}},
         "Not moved: a, b. Changed since the scan."},
        {"each reason with its own names, in the order they first appear",
         {.trashedURLs = {"/h/c"},
          .restorable = {},
          .freedBytes = 2'000'000,
          .failures = {failed("/h/a.txt", changed), failed("/h/b.txt"), failed("/h/d.txt", changed)}},
         "2 MB moved to Trash. Not moved: a, d \u2014 Changed since the scan. b \u2014 Item no longer exists "
         "on "
         "disk."},
        {"a reason of the system's gets its stop, others their own count",
         {.trashedURLs = {},
          .restorable = {},
          .freedBytes = 0,
          .failures = {failed("/h/locked", "Permission denied"), failed("/h/a"), failed("/h/b"),
                       failed("/h/c"), failed("/h/d"), failed("/h/e", "The kept copy changed or is gone.")}},
         "Not moved: locked \u2014 Permission denied. a, b, c and 1 more \u2014 Item no longer exists on "
         "disk. "
         "e \u2014 The kept copy changed or is gone."},
    };
    // EXPECT rather than ASSERT lets the remaining cases run after a mismatch.
    for (const Case &each : cases) {
        EXPECT_EQ(summary(each.result), QString::fromUtf8(each.expected)) << each.name;
    }
}

TEST(RemovalTextsTest, NamesInMessagesShowTheirHidingCharactersAndCannotReorderTheSentence)
{
    // A right-to-left word: left bare in an English sentence, it could change the order in which
    // its neighbours are drawn.
    const QString arabic = QStringLiteral("\u062A\u0642\u0631\u064A\u0631");
    // Drawn raw, U+202E would make "invoice", the override and "fdp.exe" look like
    // "invoiceexe.pdf". The third failure is written out in full because its path is already a
    // QString, which failed() does not take.
    const TrashOperationResult result{.trashedURLs = {},
                                      .restorable = {},
                                      .freedBytes = 0,
                                      .failures = {failed("/h/invoice\u202Efdp.exe"),
                                                   failed("/h/\u200Bhidden.pdf"),
                                                   {QStringLiteral("/h/") + arabic + QStringLiteral(".pdf"),
                                                    QString::fromUtf8(itemGone), true}}};
    // The doubled backslashes stand for a visible escape in the text, not for the character
    // itself. The Arabic name keeps its letters and is enclosed in U+2068 and U+2069, which
    // isolate its direction from the words around it.
    EXPECT_EQ(summary(result), QStringLiteral("Not moved: invoice\\u{202E}fdp, \\u{200B}hidden, \u2068") +
                                   arabic + QStringLiteral("\u2069. Item no longer exists on disk."));
    // A line break counts as a hiding character too, and its code is padded to four digits.
    EXPECT_EQ(startupHelperRemovedText(QStringLiteral("Sync\nNow")),
              QStringLiteral("Sync\\u{000A}Now no longer starts with your Mac"));
}

// With no failures, the source picks the sentence, startup having one of its own. Once something
// failed, the startup case reads like the others, and the items that did come back are not
// mentioned.
TEST(RemovalTextsTest, PutBackSaysWhatStayedAndWhyOrThatEverythingIsBack)
{
    struct Case
    {
        const char *name;
        PutBackResult result;
        RemovalRequest::Source source;
        const char *expected;
    };
    // The missing-record and something-else cases differ just in path and reason, yet one opens
    // with "Still in the Trash" and the other with "Not put back". The wording of these reasons
    // therefore matters; keep it in step with the code that reads it.
    const char *const emptied = "No longer in the Trash.";
    const char *const recordMissing = "Its Trash record is missing.";
    const char *const somethingElse = "The Trash now holds something else in its place.";
    // A mix of reasons opens with "Not put back", even though the items whose place is taken
    // would, on their own, open with "Still in the Trash".
    const Case cases[] = {
        {"all back",
         {.restored = 2, .failures = {}},
         RemovalRequest::Source::files,
         "Everything is back where it was"},
        {"all back from Junk",
         {.restored = 2, .failures = {}},
         RemovalRequest::Source::junk,
         "Everything is back where it was"},
        {"a startup helper back",
         {.restored = 1, .failures = {}},
         RemovalRequest::Source::startup,
         "Back in place. It starts again the next time you log in"},
        {"place taken",
         {.restored = 1, .failures = {failed("/h/Report.pdf", placeTaken)}},
         RemovalRequest::Source::startup,
         "Still in the Trash: Report. Something with the same name is already there."},
        {"a folder's place taken",
         {.restored = 0, .failures = {failedFolder("/h/Library/Caches/com.example.cachey", placeTaken)}},
         RemovalRequest::Source::junk,
         "Still in the Trash: com.example.cachey. Something with the same name is already there."},
        {"emptied from the Trash",
         {.restored = 0, .failures = {failedFolder("/h/g.txt", emptied)}},
         RemovalRequest::Source::files,
         "Not put back: g.txt. No longer in the Trash."},
        {"only the info file gone",
         {.restored = 0, .failures = {failed("/h/g.txt", recordMissing)}},
         RemovalRequest::Source::files,
         "Still in the Trash: g. Its Trash record is missing."},
        {"another item in its place",
         {.restored = 0, .failures = {failed("/h/notes.txt", somethingElse)}},
         RemovalRequest::Source::files,
         "Not put back: notes. The Trash now holds something else in its place."},
        {"each reason with its names",
         {.restored = 0,
          .failures = {failed("/h/a.txt", placeTaken), failedFolder("/h/g.txt", emptied),
                       failed("/h/b.txt", placeTaken)}},
         RemovalRequest::Source::files,
         "Not put back: a, b \u2014 Something with the same name is already there. g.txt \u2014 No longer in "
         "the "
         "Trash."},
    };
    for (const Case &each : cases) {
        EXPECT_EQ(putBackText(each.result, each.source), QString::fromUtf8(each.expected)) << each.name;
    }
}

TEST(RemovalTextsTest, EnglishListsKeepTheirAndWhateverTheLocale)
{
    // A default-constructed QLocale holds the current default, which is what the last line
    // restores. The checks between are EXPECTs, so a mismatch cannot skip that restore.
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(englishList({"Alpha", "Beta"}), QStringLiteral("Alpha and Beta"));
    // From three names on, a comma also stands before "and"; two names have none.
    EXPECT_EQ(englishList({"Alpha", "Beta", "Gamma"}), QStringLiteral("Alpha, Beta, and Gamma"));
    QLocale::setDefault(previous);
}

} // namespace
} // namespace tovrel
