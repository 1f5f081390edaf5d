/*
 * Checks a list model of one folder's subfolders against real folders in a temporary home. Folders
 * are read after the call that asks for them returns, so steps that lead to a new listing run
 * inside afterReading, which waits for the model's reset. Tests then compare the rows, the path
 * crumbs, the message for an empty or unreadable folder, and the folder that would be chosen. Some
 * steps change the disk instead of calling the chooser, to see that it follows the folder it
 * shows.
 */
#include "Views/LargeFiles/FolderChooser.h"

#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>

namespace tovrel {
namespace {

// home/
//   Projects/: alpha/, Beta/, éclair/, zeta/, .git/, notes.txt
//   Empty/
class FolderChooserTest : public ::testing::Test
{
protected:
    FolderChooserTest()
    {
        // Made out of order, with mixed case and a hidden folder, so that the expected listing can
        // only come from sorting and filtering.
        for (const char *folder :
             {"Projects/zeta", "Projects/Beta", "Projects/alpha", "Projects/.git", "Empty"}) {
            home.makeFolder(QString::fromLatin1(folder));
        }
        // Kept out of the loop above because fromLatin1 would misread the accented letter's UTF-8
        // bytes.
        home.makeFolder(QStringLiteral("Projects/\u00e9clair"));
        home.writeFile(QStringLiteral("Projects/notes.txt"), 10);
        projects = home.filePath(QStringLiteral("Projects"));
    }

    // Does `step` and waits until the folder it leads to has been read and shown.
    void afterReading(const std::function<void()> &step)
    {
        // Watches before the step runs, so a reset during the step counts as well.
        QSignalSpy shown(&chooser, &QAbstractItemModel::modelReset);
        step();
        // Runs the event loop until the reset or a timeout. A failed ASSERT only leaves this
        // helper; the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return !shown.isEmpty(); }));
    }

    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < chooser.rowCount(); ++row) {
            // These are the names as displayed, which can differ from the names on disk.
            shown << chooser.data(chooser.index(row), FolderChooser::NameRole).toString();
        }
        return shown;
    }

    QString chosen() const { return chooser.chosenFolder().toLocalFile(); }

    // Declared before the chooser, so the folders outlive the model that follows them.
    test::TemporaryHome home;
    QString projects;
    FolderChooser chooser;
    // Checks the model's signals and indexes throughout each test and ends the process on a broken
    // rule. Declared last, it goes before the chooser does.
    QAbstractItemModelTester tester{&chooser, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(FolderChooserTest, ShowsTheVisibleSubfoldersByNameAsAReaderExpects)
{
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects)); });
    EXPECT_EQ(chooser.folder(), projects);
    // Case and accents do not decide the order: by character code "Beta" would come first and
    // "éclair" last. The hidden .git and the file notes.txt are left out.
    EXPECT_EQ(names(), (QStringList{QStringLiteral("alpha"), QStringLiteral("Beta"),
                                    QStringLiteral("\u00e9clair"), QStringLiteral("zeta")}));
    // One crumb per part of the path after "Computer" for the root: "/a/b" gives Computer, a, b.
    // Skipping empty parts drops the piece before the leading slash.
    QStringList crumbs = projects.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    crumbs.prepend(QStringLiteral("Computer"));
    EXPECT_EQ(chooser.crumbs(), crumbs);
    EXPECT_TRUE(chooser.message().isEmpty());

    afterReading([&] { chooser.open(QUrl::fromLocalFile(home.filePath(QStringLiteral("Empty")))); });
    EXPECT_EQ(chooser.rowCount(), 0);
    EXPECT_EQ(chooser.message(), QStringLiteral("No folders inside."));

    // Closed, it forgets the folder and no longer follows it.
    chooser.close();
    EXPECT_TRUE(chooser.folder().isEmpty());
    EXPECT_EQ(chooser.rowCount(), 0);
    EXPECT_TRUE(chooser.message().isEmpty());
    EXPECT_TRUE(chooser.chosenFolder().isEmpty());
    // Set up after close, so that a reset made by closing is not counted.
    QSignalSpy shown(&chooser, &QAbstractItemModel::modelReset);
    home.makeFolder(QStringLiteral("Empty/New"));
    // Gives a late change notice time to arrive; without the wait the check would pass too early.
    QTest::qWait(100);
    EXPECT_TRUE(shown.isEmpty());
}

// Rows and crumbs show what a name hides, such as tags after a flag that no cancel tag closes; the real
// name is what is chosen.
TEST_F(FolderChooserTest, ShowsHiddenCharactersOfNamesAndChoosesTheRealName)
{
    const QString flagged = QStringLiteral("\U0001F3F4\U000E0067\U000E0062 photos");
    // The flag itself stays as it is, and each tag character is spelled out as backslash, u and
    // its code in braces.
    const QString shown = QStringLiteral("\U0001F3F4\\u{E0067}\\u{E0062} photos");
    home.makeFolder(QStringLiteral("Projects/") + flagged + QStringLiteral("/inner"));
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects)); });
    EXPECT_TRUE(names().contains(shown)) << names().join(u'|').toStdString();

    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects + QLatin1Char('/') + flagged)); });
    EXPECT_EQ(chooser.crumbs().last(), shown);
    // "inner" is the only subfolder, so it is row 0. The chosen path must carry the raw
    // characters, or it would name a folder that does not exist.
    chooser.select(0);
    EXPECT_EQ(chosen(), projects + QLatin1Char('/') + flagged + QStringLiteral("/inner"));
}

// What "Open" adds: the subfolder the user selected, else the folder shown; entering a folder selects
// nothing in it.
TEST_F(FolderChooserTest, ChoosesTheSelectedSubfolderElseTheFolderShown)
{
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects)); });
    EXPECT_EQ(chooser.selectedIndex(), -1);
    EXPECT_EQ(chosen(), projects);
    // With nothing selected there is nothing to enter, and the call reports that.
    EXPECT_FALSE(chooser.enterSelected());

    // Each move starts where the last one ended. Four rows allow 0 to 3, so from row 1 a step of
    // 10 stops at 3, and from row 2 a step of -10 stops at 0. The first step down from no
    // selection lands on row 0.
    const struct
    {
        int step;
        int selected;
    } moves[] = {{1, 0}, {1, 1}, {10, 3}, {1, 3}, {-1, 2}, {-10, 0}};
    for (const auto &move : moves) {
        chooser.moveSelection(move.step);
        EXPECT_EQ(chooser.selectedIndex(), move.selected) << move.step;
    }
    chooser.select(-1);
    chooser.moveSelection(-1);
    EXPECT_EQ(chooser.selectedIndex(), 3) << "up from none starts at the last row";
    EXPECT_EQ(chosen(), projects + QStringLiteral("/zeta"));
    chooser.select(1);
    EXPECT_EQ(chosen(), projects + QStringLiteral("/Beta"));
    chooser.select(-1);
    EXPECT_EQ(chosen(), projects);

    chooser.select(0);
    afterReading([&] { EXPECT_TRUE(chooser.enterSelected()); });
    EXPECT_EQ(chooser.folder(), projects + QStringLiteral("/alpha"));
    EXPECT_EQ(chooser.selectedIndex(), -1);
    EXPECT_EQ(chosen(), projects + QStringLiteral("/alpha"));

    // Opened again, it starts afresh.
    chooser.select(-1);
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects)); });
    // Opening the same folder again must drop this selection, unlike a reread after a change on
    // disk, which keeps it.
    chooser.select(2);
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects)); });
    EXPECT_EQ(chooser.selectedIndex(), -1);
}

TEST_F(FolderChooserTest, GoesUpAndAlongThePathToTheRootAndNoFurther)
{
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects)); });
    // Row 1 is Beta in the sorted listing.
    afterReading([&] { chooser.enter(1); });
    EXPECT_EQ(chooser.folder(), projects + QStringLiteral("/Beta"));
    EXPECT_TRUE(chooser.canGoUp());
    // Up, the folder just left is selected, so that Return enters it again.
    afterReading([&] { chooser.goUp(); });
    EXPECT_EQ(chooser.folder(), projects);
    EXPECT_EQ(chooser.selectedIndex(), 1);
    EXPECT_EQ(chosen(), projects + QStringLiteral("/Beta"));
    afterReading([&] { EXPECT_TRUE(chooser.enterSelected()); });
    EXPECT_EQ(chooser.folder(), projects + QStringLiteral("/Beta"));
    EXPECT_EQ(chooser.selectedIndex(), -1);

    // Back along the path, the folder on the way there is selected.
    const qsizetype homeCrumb = chooser.crumbs().size() - 3;
    // The path ends in the home folder, Projects and Beta, so the third crumb from the end is the
    // home folder.
    afterReading([&] { chooser.goToCrumb(int(homeCrumb)); });
    EXPECT_EQ(chooser.folder(), home.path());
    EXPECT_TRUE(names().contains(QStringLiteral("Projects")));
    // Projects is selected although Beta was the folder left: it is the step from home towards
    // Beta.
    EXPECT_EQ(chosen(), projects);

    afterReading([&] { chooser.goToCrumb(0); });
    EXPECT_EQ(chooser.folder(), QStringLiteral("/"));
    EXPECT_EQ(chooser.crumbs(), QStringList{QStringLiteral("Computer")});
    EXPECT_FALSE(chooser.canGoUp());
    // At the root goUp must start no reading at all, so the test waits a little and expects no
    // reset instead of using afterReading.
    QSignalSpy shown(&chooser, &QAbstractItemModel::modelReset);
    chooser.goUp();
    QTest::qWait(50);
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(chooser.folder(), QStringLiteral("/"));
}

TEST_F(FolderChooserTest, AFolderThatCannotBeReadSaysWhyAndCanStillBeChosen)
{
    // Permission bits do not stop root, so the refusals are injected.
    const QString refused = projects + QStringLiteral("/alpha");
    const QString broken = projects + QStringLiteral("/Beta");
    // Takes openat's arguments and fails as it does, with -1 and errno. Paths other than the two
    // refused ones go to the real call, so the rest of the tree is still listed.
    chooser.setDirectoryOpener([&](int directory, const char *path, int flags) {
        const QString opened = QFile::decodeName(path);
        if (opened == refused || opened == broken) {
            // Set last before returning, so that no other call can overwrite it.
            errno = opened == refused ? EACCES : EIO;
            return -1;
        }
        return ::openat(directory, path, flags);
    });
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects)); });
    afterReading([&] { chooser.enter(0); });
    // The refused folder still becomes the current one, with no rows. EACCES gives the message
    // about permission, EIO the general one further down.
    EXPECT_EQ(chooser.folder(), refused);
    EXPECT_EQ(chooser.rowCount(), 0);
    EXPECT_EQ(chooser.message(), QStringLiteral("You don\u2019t have permission to see inside this folder."));
    EXPECT_EQ(chosen(), refused);

    afterReading([&] { chooser.goUp(); });
    // The message belongs to the folder shown and goes away with it.
    EXPECT_TRUE(chooser.message().isEmpty());
    afterReading([&] { chooser.enter(1); });
    EXPECT_EQ(chooser.folder(), broken);
    EXPECT_EQ(chooser.message(), QStringLiteral("This folder can\u2019t be read."));
}

TEST_F(FolderChooserTest, AFolderThatIsGoneGivesWayToItsNearestParentThatIsThere)
{
    // Neither "gone" nor "deeper" exists, so the chooser climbs two levels to Projects.
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects + QStringLiteral("/gone/deeper"))); });
    EXPECT_EQ(chooser.folder(), projects);

    // Removed while listed: entering it shows the folder it was in, read again.
    ASSERT_TRUE(QDir(projects + QStringLiteral("/zeta")).removeRecursively());
    // No events have run since the removal, so row 3 is still zeta in the listing.
    afterReading([&] { chooser.enter(3); });
    EXPECT_EQ(chooser.folder(), projects);
    EXPECT_FALSE(names().contains(QStringLiteral("zeta")));

    // Removed while shown.
    afterReading([&] { chooser.enter(1); });
    EXPECT_EQ(chooser.folder(), projects + QStringLiteral("/Beta"));
    // The step only touches the disk; the reset awaited comes from the chooser noticing that its
    // folder has gone.
    afterReading([&] { ASSERT_TRUE(QDir(projects + QStringLiteral("/Beta")).removeRecursively()); });
    EXPECT_EQ(chooser.folder(), projects);
    EXPECT_EQ(names(), (QStringList{QStringLiteral("alpha"), QStringLiteral("\u00e9clair")}));
}

// A folder that changes while shown is read again, and the selected subfolder stays selected.
TEST_F(FolderChooserTest, AFolderThatChangesWhileShownIsReadAgainKeepingTheSelection)
{
    afterReading([&] { chooser.open(QUrl::fromLocalFile(projects)); });
    chooser.select(2);
    // Archive sorts between alpha and Beta and pushes éclair from row 2 to row 3, so the selection
    // has to follow the name and not the row.
    afterReading([&] { home.makeFolder(QStringLiteral("Projects/Archive")); });
    EXPECT_EQ(names().first(), QStringLiteral("alpha"));
    EXPECT_TRUE(names().contains(QStringLiteral("Archive")));
    EXPECT_EQ(chosen(), projects + QStringLiteral("/\u00e9clair"));
}

} // namespace
} // namespace tovrel
