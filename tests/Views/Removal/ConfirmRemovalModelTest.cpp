/*
 * Checks the model behind the card that asks before items go to the Trash. Small builders make
 * preview lines, wrap them in a request and give back a model with chosen lines unticked. The
 * tests then read the title, explanation, row roles, kept paths and sizes that follow from what is
 * still ticked. Lines start ticked, and toggling one changes the choice without taking it off the
 * list. The last test covers the free function that shortens paths under the home folder.
 */
#include "Views/Removal/ConfirmRemovalModel.h"

#include "support/QtPrinting.h"

#include <QDir>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

const char *const putBack = "You can put it all back until you empty the Trash.";

// Each line gets a fresh id, so two lines with equal fields are still different items. The
// builders below differ in size, 100 MB for a bundle, 1 MB for a leftover and 2 MB for a file, so
// a total shows which lines were counted.
PlannedTrashPreviewItem line(const char *name, const char *path, qint64 bytes, const char *category)
{
    return {QUuid::createUuid(), QString::fromUtf8(name), QString::fromUtf8(path), bytes,
            QString::fromUtf8(category)};
}

PlannedTrashPreviewItem bundle(const char *name, qint64 bytes = 100'000'000)
{
    // The temporary byte array behind constData() lives until the end of this full expression,
    // which is long enough because line() copies the text into a QString.
    return line(name,
                QStringLiteral("/Applications/%1.app").arg(QString::fromUtf8(name)).toUtf8().constData(),
                bytes, "Application Bundle");
}

PlannedTrashPreviewItem leftover(const char *path, qint64 bytes = 1'000'000)
{
    return line("leftover", path, bytes, "Caches");
}

PlannedTrashPreviewItem oldFile(const char *path, qint64 bytes = 2'000'000)
{
    return line("file", path, bytes, "Stale File (120d)");
}

RemovalRequest request(RemovalRequest::Source source, QList<PlannedTrashPreviewItem> items)
{
    // The plans stay empty because these tests look at the request's id, source and items, and
    // carry nothing out.
    return {.id = QUuid::createUuid(),
            .source = source,
            .items = std::move(items),
            .filePlan = {},
            .appPlans = {}};
}

// A panel over the request with the listed paths unticked.
std::unique_ptr<ConfirmRemovalModel> panel(const RemovalRequest &shown, const QStringList &unticked = {})
{
    auto model = std::make_unique<ConfirmRemovalModel>();
    model->setRequest(shown);
    for (int row = 0; row < shown.items.size(); ++row) {
        // Lines are matched by path and toggled by row, which works because the model's rows
        // follow the order of the request's items. A path that matches no item is ignored, so a
        // misspelt one would leave its line ticked.
        if (unticked.contains(shown.items.at(row).path)) {
            model->toggle(row);
        }
    }
    return model;
}

TEST(ConfirmRemovalModelTest, TitleAndExplanationFollowWhatIsStillTicked)
{
    using Source = RemovalRequest::Source;
    // Adds up to 202 MB: two bundles of 100 MB and two leftovers of 1 MB. Unticking both leftovers
    // leaves 200 MB.
    const QList<PlannedTrashPreviewItem> twoApps{bundle("Alpha"), leftover("/h/Library/Caches/alpha"),
                                                 bundle("Beta"), leftover("/h/Library/Caches/beta")};
    // Four bundles and one leftover make 401 MB, though the explanation names just the first two
    // applications and counts the other two.
    const QList<PlannedTrashPreviewItem> fourApps{bundle("Alpha"), bundle("Beta"), bundle("Gamma"),
                                                  bundle("Delta"), leftover("/h/Library/Caches/delta")};
    struct Case
    {
        const char *name;
        RemovalRequest shown;
        QStringList unticked;
        const char *title;
        const char *explanation;
    };
    // For applications the explanation goes by the ticked bundles: with none left it says
    // "Leftover files only", even when nothing is ticked. Files and junk are counted instead. A
    // ticked device backup replaces either wording, and unticking it brings the usual one back, as
    // the last two cases show: 100 MB plus 5 MB gives 105 MB, then 2 MB for the one file left.
    const Case cases[] = {
        {"files, nothing chosen",
         request(Source::files, {oldFile("/h/a.mov"), oldFile("/h/b.mov")}),
         {"/h/a.mov", "/h/b.mov"},
         "Nothing selected",
         "0 items. "},
        {"apps, nothing chosen",
         request(Source::apps, twoApps),
         {"/Applications/Alpha.app", "/h/Library/Caches/alpha", "/Applications/Beta.app",
          "/h/Library/Caches/beta"},
         "Nothing selected",
         "Leftover files only. "},
        {"apps, bundle unticked",
         request(Source::apps, {bundle("Alpha"), leftover("/h/Library/Caches/alpha")}),
         {"/Applications/Alpha.app"},
         "Move 1 MB to Trash?",
         "Leftover files only. "},
        {"two apps with leftovers",
         request(Source::apps, twoApps),
         {},
         "Move 202 MB to Trash?",
         "Alpha and Beta, with leftover files. "},
        {"two apps without their leftovers",
         request(Source::apps, twoApps),
         {"/h/Library/Caches/alpha", "/h/Library/Caches/beta"},
         "Move 200 MB to Trash?",
         "Alpha and Beta. "},
        {"three apps",
         request(Source::apps, {bundle("Alpha"), bundle("Beta"), bundle("Gamma")}),
         {},
         "Move 300 MB to Trash?",
         "Alpha, Beta, and Gamma. "},
        {"four apps",
         request(Source::apps, fourApps),
         {},
         "Move 401 MB to Trash?",
         "Alpha, Beta and 2 more, with leftover files. "},
        {"one file",
         request(Source::files, {oldFile("/h/a.mov"), oldFile("/h/b.mov")}),
         {"/h/b.mov"},
         "Move 2 MB to Trash?",
         "1 item. "},
        {"a backup, whatever the source",
         request(Source::apps,
                 {bundle("Alpha"), line("Backup", "/h/Backup/1", 5'000'000, "iOS / iPadOS Device Backups")}),
         {},
         "Move 105 MB to Trash?",
         "This includes device backups. Make sure you have another copy. "},
        {"the backup unticked",
         request(Source::junk, {oldFile("/h/cache"),
                                line("Backup", "/h/Backup/1", 5'000'000, "iOS / iPadOS Device Backups")}),
         {"/h/Backup/1"},
         "Move 2 MB to Trash?",
         "1 item. "},
    };
    // The C locale joins names without "and": the panel must not follow it.
    const QLocale previous;
    // The default locale is shared by the whole process, so it has to be put back after the loop.
    // The checks inside are EXPECTs, which do not return early, so a failed case still reaches
    // that line.
    QLocale::setDefault(QLocale::c());
    for (const Case &each : cases) {
        const auto model = panel(each.shown, each.unticked);
        const QString title = QString::fromUtf8(each.title);
        EXPECT_EQ(model->title(), title) << each.name;
        EXPECT_EQ(model->explanation(), QString::fromUtf8(each.explanation) + QString::fromUtf8(putBack))
            << each.name;
        // Having something chosen and the "Nothing selected" title must go together, or the card
        // would offer to confirm an empty removal.
        EXPECT_EQ(model->hasChosen(), title != QStringLiteral("Nothing selected")) << each.name;
    }
    QLocale::setDefault(previous);
}

// U+202E turns the direction of the text after it, so "invoice", the mark and "fdp.exe" would read
// as "invoiceexe.pdf" on screen. Shown and spoken texts spell the mark out, while the path used
// for the file keeps it, since the escaped form names no existing file.
TEST(ConfirmRemovalModelTest, RowsAndExplanationShowHidingCharactersButTheRealPathIsWhatIsKept)
{
    const QString home = QDir::homePath();
    const QString disguised = home + QStringLiteral("/Downloads/invoice\u202Efdp.exe");
    const auto model = panel(
        request(RemovalRequest::Source::apps,
                {bundle("Edit\u202Eor"), line("file", disguised.toUtf8().constData(), 1000, "Caches")}));
    const QModelIndex row = model->index(1);
    EXPECT_EQ(model->data(row, ConfirmRemovalModel::PathRole).toString(), disguised);
    EXPECT_EQ(model->data(row, ConfirmRemovalModel::ShownPathRole).toString(),
              QStringLiteral("~/Downloads/invoice\\u{202E}fdp.exe"));
    // The spoken name escapes the mark too but keeps the full home path, where the shown path has
    // a tilde.
    EXPECT_TRUE(model->data(row, ConfirmRemovalModel::AccessibleNameRole)
                    .toString()
                    .startsWith(home + QStringLiteral("/Downloads/invoice\\u{202E}fdp.exe, ")));
    EXPECT_TRUE(model->explanation().startsWith(QStringLiteral("Edit\\u{202E}or, with leftover files.")));
    // Unticking the row puts its path among the kept ones, unescaped, so it can be matched with
    // the item it came from.
    model->toggle(1);
    EXPECT_EQ(model->keptPaths(), QStringList{disguised});
}

TEST(ConfirmRemovalModelTest, EveryLineStaysListedAndTheListIsAsTallAsAllOfThem)
{
    QList<PlannedTrashPreviewItem> items;
    for (int index = 0; index < 7; ++index) {
        items << oldFile(QStringLiteral("/h/%1").arg(index).toUtf8().constData());
    }
    // The height fits 40 for each line plus 4, so five lines give 204. Six would give 244 and are
    // held at 240, as are seven.
    const struct
    {
        qsizetype lines;
        int height;
    } heights[] = {{1, 44}, {5, 204}, {6, 240}, {7, 240}};
    for (const auto &each : heights) {
        // The line "/h/0" is unticked in each case, and with one line that leaves none ticked, yet
        // the height is the same as for ticked lines.
        EXPECT_EQ(
            panel(request(RemovalRequest::Source::files, items.first(each.lines)), {"/h/0"})->listHeight(),
            each.height)
            << each.lines;
    }

    const auto model = panel(request(RemovalRequest::Source::files, items.first(3)));
    QSignalSpy choice(model.get(), &ConfirmRemovalModel::choiceChanged);
    model->toggle(1);
    // Toggling the same row twice ends where it began, but both steps are announced: three
    // toggles, three signals, and just row 1 left unticked.
    model->toggle(2);
    model->toggle(2);
    EXPECT_EQ(choice.count(), 3);
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->keptPaths(), QStringList{"/h/1"});
    EXPECT_FALSE(model->data(model->index(1), ConfirmRemovalModel::IsTickedRole).toBool());
    EXPECT_TRUE(model->data(model->index(2), ConfirmRemovalModel::IsTickedRole).toBool());
    EXPECT_EQ(model->data(model->index(0), ConfirmRemovalModel::AccessibleNameRole).toString(),
              QStringLiteral("/h/0, 2 MB"));
}

TEST(ConfirmRemovalModelTest, TheFirstRequestStaysAndHidingTheFilesNarrowsTheCard)
{
    const RemovalRequest first = request(RemovalRequest::Source::apps, {bundle("Alpha")});
    const auto model = panel(first);
    // A second request is ignored, so the contents of a card cannot change under a user who is
    // about to confirm it. The id and the picture both stay those of the first.
    model->setRequest(request(RemovalRequest::Source::files, {oldFile("/h/a"), oldFile("/h/b")}));
    EXPECT_EQ(model->request().id, first.id);
    EXPECT_EQ(model->picture(), QStringLiteral("Glass/leftovers"));
    EXPECT_EQ(panel(request(RemovalRequest::Source::junk, {}))->picture(), QStringLiteral("Glass/icon-junk"));

    EXPECT_EQ(model->cardWidth(), 520);
    model->setShowsFiles(false);
    EXPECT_EQ(model->cardWidth(), 420);
}

TEST(ConfirmRemovalModelTest, HomeBecomesATildeOnlyAtAPathComponentBoundary)
{
    const QString home = QStringLiteral("/home/ann");
    EXPECT_EQ(abbreviatingHome(QStringLiteral("/home/ann/Downloads/a.zip"), home),
              QStringLiteral("~/Downloads/a.zip"));
    EXPECT_EQ(abbreviatingHome(QStringLiteral("/home/ann"), home), QStringLiteral("~"));
    // Sharing the leading letters is not enough: "/home/anna/x" starts with the home path but the
    // next character is no slash, so it is left whole.
    EXPECT_EQ(abbreviatingHome(QStringLiteral("/home/anna/x"), home), QStringLiteral("/home/anna/x"));
    EXPECT_EQ(abbreviatingHome(QStringLiteral("/Applications/Editor.app"), home),
              QStringLiteral("/Applications/Editor.app"));
    // A home given with a trailing slash gives the same result as one without.
    EXPECT_EQ(abbreviatingHome(QStringLiteral("/home/ann/x"), QStringLiteral("/home/ann/")),
              QStringLiteral("~/x"));
    // With the root as home, every absolute path would lie under it, so nothing is shortened.
    EXPECT_EQ(abbreviatingHome(QStringLiteral("/x"), QStringLiteral("/")), QStringLiteral("/x"));
}

} // namespace
} // namespace tovrel
