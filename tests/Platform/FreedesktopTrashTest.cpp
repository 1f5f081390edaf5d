/*
 * Moves files and folders into a Trash laid out by the freedesktop.org standard and back again,
 * and checks both the items and their info files. moveToTrash() returns the place in the Trash and
 * a receipt, and putBack() needs both together with the original path, so most tests run as move,
 * change something, put back. The trash under test gets its folder, a fixed clock and, for
 * volumes, a pretended device probe from outside, which makes names, dates and locations
 * predictable. Refusals are checked for what they leave behind as much as for their error.
 */
#include "Platform/FreedesktopTrash.h"

#include "Platform/FileWalker.h"
#include "Platform/LongPath.h"
#include "support/DeepTree.h"
#include "support/QtPrinting.h"
#include "support/TemporaryUserHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {
namespace {

using test::TemporaryUserHome;

// Handed to the trash as its clock, so the text of an info file can be compared to the letter.
const QDateTime deletionDate(QDate(2024, 3, 5), QTime(7, 8, 9));

// A file that is missing or cannot be opened reads as empty, just like an empty file. Comparing
// two results proves little unless one of them is known to have content.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Takes the entry itself and not a link's target. The mask keeps the permission bits together with
// setuid, setgid and sticky, and drops the file type.
mode_t modeOf(const QString &path)
{
    struct stat status;
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return status.st_mode & 07777;
}

// Unlike QFileInfo::exists(), this counts a link whose target is gone, so a leftover link in the
// Trash does not pass as absent.
bool entryExists(const QString &path)
{
    struct stat status;
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

// Goes from the item up past "files" and down into "info": "T/files/a.txt" gives
// "T/info/a.txt.trashinfo".
QString infoPathFor(const QString &trashPath)
{
    const QFileInfo item(trashPath);
    return QFileInfo(item.path()).path() + QStringLiteral("/info/") + item.fileName() +
           QStringLiteral(".trashinfo");
}

// Every test gets its own home and data folder, so the real Trash is never touched: the environment
// points into the temporary home before the trash under test is built, and that trash is given its
// folder explicitly as well.
class FreedesktopTrashTest : public ::testing::Test
{
protected:
    QString homeTrash() const { return home.trashFolder(); }

    // Has to stay above the trash: members are initialised in order of declaration, and the trash
    // takes its folder from here.
    TemporaryUserHome home;
    FreedesktopTrash trash{home.trashFolder(), [] { return deletionDate; }};
};

TEST_F(FreedesktopTrashTest, FilesAndFoldersGoToTheHomeTrashAndComeBackIntact)
{
    // Modes 0640 and 0750 are not what new files and folders get under the common umask of 022
    // (0644 and 0755), so an item that was made anew instead of kept would show it.
    const QString file = home.writeFile(QStringLiteral("Downloads/report.pdf"), 3000, 'r');
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0640), 0);
    const QString folder = home.makeFolder(QStringLiteral("Projects/old build"));
    home.writeFile(QStringLiteral("Projects/old build/nested/object.o"), 100, 'o');
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0750), 0);

    for (const auto &[original, expectedMode] :
         {std::pair{file, mode_t(0640)}, std::pair{folder, mode_t(0750)}}) {
        SCOPED_TRACE(original.toStdString());
        // The two rounds share one Trash. The info file has to exist while the item is there and
        // vanish with it, so the Trash is empty again after each round.
        const TrashMoveResult moved = trash.moveToTrash(original);
        ASSERT_TRUE(moved.succeeded()) << moved.error->description.toStdString();
        EXPECT_EQ(moved.trashPath, homeTrash() + QStringLiteral("/files/") + QFileInfo(original).fileName());
        EXPECT_FALSE(entryExists(original));
        EXPECT_TRUE(entryExists(moved.trashPath));
        EXPECT_TRUE(QFileInfo::exists(infoPathFor(moved.trashPath)));

        // putBack() returns the error, if there is one, so an empty optional means success.
        EXPECT_EQ(trash.putBack(moved.trashPath, original, moved.receipt), std::nullopt);
        EXPECT_EQ(modeOf(original), expectedMode);
        EXPECT_FALSE(entryExists(moved.trashPath));
        EXPECT_FALSE(entryExists(infoPathFor(moved.trashPath)));
    }
    // Checked after both round trips; the second file shows that a folder comes back with what was
    // nested in it.
    EXPECT_EQ(contents(file), QByteArray(3000, 'r'));
    EXPECT_EQ(contents(home.filePath(QStringLiteral("Projects/old build/nested/object.o"))),
              QByteArray(100, 'o'));
}

TEST_F(FreedesktopTrashTest, WritesTheInfoFileWithAnEncodedAbsolutePathAndLocalDeletionDate)
{
    // The name carries a two-byte letter, a space and a percent sign. They become %C3%A9, %20 and
    // %25, while the slashes of the path stay as they are.
    const QString file = home.writeFile(QStringLiteral("Downloads/Résumé 100%.txt"));
    const TrashMoveResult moved = trash.moveToTrash(file);
    ASSERT_TRUE(moved.succeeded());

    // The percent signs of the home path are escaped first. Doing this after the encoded name was
    // appended would escape its own %C3 and %20 a second time.
    const QByteArray expectedPath =
        QFile::encodeName(home.path()).replace("%", "%25") + "/Downloads/R%C3%A9sum%C3%A9%20100%25.txt";
    EXPECT_EQ(contents(infoPathFor(moved.trashPath)),
              "[Trash Info]\nPath=" + expectedPath + "\nDeletionDate=2024-03-05T07:08:09\n");
}

TEST_F(FreedesktopTrashTest, CreatesMissingTrashFoldersPrivateToTheUser)
{
    // Makes sure that the move below has to create the whole chain; a folder that was there before
    // would say nothing about the mode given to new ones.
    ASSERT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral(".local"))));
    ASSERT_TRUE(trash.moveToTrash(home.writeFile(QStringLiteral("a.txt"))).succeeded());

    for (const QString &folder :
         {QStringLiteral(".local"), QStringLiteral(".local/share"), QStringLiteral(".local/share/Trash"),
          QStringLiteral(".local/share/Trash/files"), QStringLiteral(".local/share/Trash/info")})
        EXPECT_EQ(modeOf(home.filePath(folder)), mode_t(0700)) << folder.toStdString();
}

TEST_F(FreedesktopTrashTest, NameClashesInTheTrashGetUniqueNames)
{
    struct Case
    {
        QString name;
        QString secondName;
        QString thirdName;
    };
    // The number goes in front of the extension, counting from 2, and ".tar.gz" is kept together.
    // The leading dot of ".profile" starts no extension, so there the number goes at the end, as
    // it does for a name without a dot.
    const Case cases[] = {
        {QStringLiteral("notes.txt"), QStringLiteral("notes 2.txt"), QStringLiteral("notes 3.txt")},
        {QStringLiteral("archive.tar.gz"), QStringLiteral("archive 2.tar.gz"),
         QStringLiteral("archive 3.tar.gz")},
        {QStringLiteral(".profile"), QStringLiteral(".profile 2"), QStringLiteral(".profile 3")},
        {QStringLiteral("Makefile"), QStringLiteral("Makefile 2"), QStringLiteral("Makefile 3")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QStringList trashPaths;
        for (const QString &folder :
             {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
            // Filled with the first letter of the folder's name, 'o', 't' and 't', so the content
            // tells the first file from the later ones.
            const QString original =
                home.writeFile(folder + QLatin1Char('/') + c.name, 10, folder.at(0).toLatin1());
            const TrashMoveResult moved = trash.moveToTrash(original);
            ASSERT_TRUE(moved.succeeded());
            trashPaths << moved.trashPath;
            EXPECT_TRUE(
                contents(infoPathFor(moved.trashPath)).contains("Path=" + QFile::encodeName(original)));
        }
        // The paths appear in the order of the moves: the first item keeps its name and the later
        // ones give way.
        EXPECT_EQ(trashPaths, QStringList({homeTrash() + QStringLiteral("/files/") + c.name,
                                           homeTrash() + QStringLiteral("/files/") + c.secondName,
                                           homeTrash() + QStringLiteral("/files/") + c.thirdName}));
        EXPECT_EQ(contents(trashPaths.at(1)), QByteArray(10, 't'));
    }
}

TEST_F(FreedesktopTrashTest, NeverReusesANameTakenByAnEntryOrByAnInfoFile)
{
    home.writeFile(QStringLiteral(".local/share/Trash/files/a.txt"), 5, 'k');            // entry without info
    home.writeFile(QStringLiteral(".local/share/Trash/info/a 2.txt.trashinfo"), 5, 'k'); // info without entry

    // "a.txt" is taken in files and "a 2.txt" in info, so the first name free in both is "a
    // 3.txt". Looking in one folder alone would settle on a taken name.
    const TrashMoveResult moved = trash.moveToTrash(home.writeFile(QStringLiteral("a.txt")));
    ASSERT_TRUE(moved.succeeded());
    EXPECT_EQ(moved.trashPath, homeTrash() + QStringLiteral("/files/a 3.txt"));
    EXPECT_EQ(contents(homeTrash() + QStringLiteral("/files/a.txt")), QByteArray(5, 'k'));
    EXPECT_EQ(contents(homeTrash() + QStringLiteral("/info/a 2.txt.trashinfo")), QByteArray(5, 'k'));
}

TEST_F(FreedesktopTrashTest, AFailedMoveLeavesTheItemAndNoInfoFile)
{
    // A folder holding the Trash itself cannot be renamed into it.
    home.writeFile(QStringLiteral(".local/keep.txt"));
    // The Trash is at .local/share/Trash, so this asks to move a folder into its own subfolder,
    // which rename() answers with EINVAL.
    const TrashMoveResult intoItself = trash.moveToTrash(home.filePath(QStringLiteral(".local")));
    ASSERT_FALSE(intoItself.succeeded());
    EXPECT_EQ(intoItself.error->errorNumber, EINVAL);
    EXPECT_EQ(intoItself.error->description, qt_error_string(EINVAL));
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral(".local/keep.txt"))));
    // The info file must not outlive a failed move, or the Trash would list an item it does not
    // hold. Hidden is among the filters because the info file of ".local" itself begins with a
    // dot.
    EXPECT_TRUE(QDir(homeTrash() + QStringLiteral("/info"))
                    .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));

    // The item is absent here, a different reason to fail, and again no info file may remain.
    const TrashMoveResult missing = trash.moveToTrash(home.filePath(QStringLiteral("gone.txt")));
    ASSERT_FALSE(missing.succeeded());
    EXPECT_EQ(missing.error->errorNumber, ENOENT);
    EXPECT_EQ(missing.error->description, qt_error_string(ENOENT));
    EXPECT_TRUE(QDir(homeTrash() + QStringLiteral("/info"))
                    .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(FreedesktopTrashTest, ALinkIsTrashedItselfNotItsTarget)
{
    const QString target = home.writeFile(QStringLiteral("target.txt"), 4, 't');
    const QString link = home.makeSymlink(QStringLiteral("Desktop/link"), target);

    const TrashMoveResult moved = trash.moveToTrash(link);
    ASSERT_TRUE(moved.succeeded());
    // The entry in the Trash is still a link, and the content of its target is read through the
    // original path to show that it stayed in place.
    EXPECT_TRUE(QFileInfo(moved.trashPath).isSymLink());
    EXPECT_EQ(contents(target), QByteArray(4, 't'));
}

TEST_F(FreedesktopTrashTest, PutBackNeverReplacesWhatIsNowAtTheOriginalPlace)
{
    const QString original = home.writeFile(QStringLiteral("Documents/plan.txt"), 8, 'o');
    const TrashMoveResult moved = trash.moveToTrash(original);
    ASSERT_TRUE(moved.succeeded());
    // A new and shorter file takes the original place while the old one is in the Trash. The fill
    // bytes 'n' and 'o' show later which is which.
    home.writeFile(QStringLiteral("Documents/plan.txt"), 3, 'n');

    const std::optional<TrashError> error = trash.putBack(moved.trashPath, original, moved.receipt);
    ASSERT_TRUE(error.has_value());
    // After the refusal everything is as before: the newcomer at its place, the trashed item and
    // its info file in the Trash, from where it can still be put back.
    EXPECT_EQ(error->errorNumber, EEXIST);
    EXPECT_EQ(contents(original), QByteArray(3, 'n'));
    EXPECT_EQ(contents(moved.trashPath), QByteArray(8, 'o'));
    EXPECT_TRUE(QFileInfo::exists(infoPathFor(moved.trashPath)));
}

TEST_F(FreedesktopTrashTest, PutBackMovesOnlyWhatTheMoveLeftInTheTrash)
{
    // What can stand in the Trash under the recorded name later: after the Trash was emptied, another
    // program's item with its own info file; our info file beside another item; our item beside an info
    // file written again.
    enum class Taken { byAnotherTrashedItem, itemReplaced, infoRewritten };
    // In each round something stands at the recorded path, so its mere presence cannot be taken as
    // proof that it is the item that was moved.
    for (const Taken taken : {Taken::byAnotherTrashedItem, Taken::itemReplaced, Taken::infoRewritten}) {
        SCOPED_TRACE(int(taken));
        const QString original = home.writeFile(QStringLiteral("Downloads/notes.txt"), 8, 'o');
        const TrashMoveResult moved = trash.moveToTrash(original);
        ASSERT_TRUE(moved.succeeded());
        const QString info = infoPathFor(moved.trashPath);
        switch (taken) {
        // With both the item and its info file removed the name is free again. A file of the same
        // name from another folder, trashed through a second instance, then lands on exactly the
        // same path, and the last check confirms that it did.
        case Taken::byAnotherTrashedItem: {
            const QString other = home.writeFile(QStringLiteral("Desktop/work/notes.txt"), 5, 'x');
            ASSERT_TRUE(QFile::remove(moved.trashPath));
            ASSERT_TRUE(QFile::remove(info));
            const FreedesktopTrash otherProgram(homeTrash(), [] { return deletionDate.addDays(1); });
            ASSERT_EQ(otherProgram.moveToTrash(other).trashPath, moved.trashPath);
            break;
        }
        case Taken::itemReplaced: {
            // Made before ours goes, so it cannot be given our inode number.
            const QString replacement = home.writeFile(QStringLiteral("Desktop/replacement"), 5, 'x');
            // rename() replaces the item in one step and leaves our info file as it was, so the
            // item alone no longer matches.
            ASSERT_EQ(::rename(QFile::encodeName(replacement).constData(),
                               QFile::encodeName(moved.trashPath).constData()),
                      0);
            break;
        }
        // The item is untouched and the deletion date is the same. Just the original path in the
        // info file differs, and that has to be enough for a refusal.
        case Taken::infoRewritten: {
            QFile rewritten(info);
            ASSERT_TRUE(rewritten.open(QIODevice::WriteOnly | QIODevice::Truncate));
            rewritten.write(FreedesktopTrash::infoFileText(home.filePath(QStringLiteral("Desktop/notes.txt")),
                                                           deletionDate));
            break;
        }
        }
        // Taken after the change and before putBack(), so that the comparison below shows whether
        // the refusal altered either of them.
        const QByteArray itemThere = contents(moved.trashPath);
        const QByteArray infoThere = contents(info);

        const std::optional<TrashError> error = trash.putBack(moved.trashPath, original, moved.receipt);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->description, QStringLiteral("The Trash now holds something else in its place."));
        EXPECT_FALSE(entryExists(original));
        EXPECT_EQ(contents(moved.trashPath), itemThere);
        EXPECT_EQ(contents(info), infoThere);
        // contents() gives nothing for a missing file, so two empty results would also be equal.
        // This shows that there really was an info file to preserve.
        EXPECT_FALSE(infoThere.isEmpty());

        // Takes the whole Trash away, so the next round starts without leftovers and the move has
        // to make the folders again.
        ASSERT_TRUE(QDir(homeTrash()).removeRecursively());
    }
}

TEST_F(FreedesktopTrashTest, PutBackSaysWhyAnItemThatLostItsPlaceInTheTrashStays)
{
    // What is taken out of the Trash behind the program's back, and the explanation the user
    // should then read.
    struct Case
    {
        const char *what;
        bool removesItem;
        bool removesInfo;
        QString reason;
    };
    // A missing item decides the message whether or not its info file is left. The missing record
    // is named only while the item is still there.
    const Case cases[] = {
        {"emptied from the Trash", true, true, QStringLiteral("No longer in the Trash.")},
        {"item taken out, info left", true, false, QStringLiteral("No longer in the Trash.")},
        {"info file removed, item intact", false, true, QStringLiteral("Its Trash record is missing.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString original = home.writeFile(QStringLiteral("Documents/g.txt"), 4, 'g');
        const TrashMoveResult moved = trash.moveToTrash(original);
        ASSERT_TRUE(moved.succeeded());
        if (c.removesItem) {
            ASSERT_TRUE(QFile::remove(moved.trashPath));
        }
        if (c.removesInfo) {
            ASSERT_TRUE(QFile::remove(infoPathFor(moved.trashPath)));
        }

        const std::optional<TrashError> error = trash.putBack(moved.trashPath, original, moved.receipt);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->description, c.reason);
        EXPECT_FALSE(entryExists(original));
        // A refused item stays where it is: in the Trash if it was there before the call, and
        // absent if the case removed it.
        EXPECT_EQ(entryExists(moved.trashPath), !c.removesItem);
        ASSERT_TRUE(QDir(homeTrash()).removeRecursively());
    }
}

TEST_F(FreedesktopTrashTest, PutBackRemakesMissingParentFolders)
{
    const QString original = home.writeFile(QStringLiteral("Work/2023/q4/summary.txt"), 6, 's');
    const TrashMoveResult moved = trash.moveToTrash(original);
    ASSERT_TRUE(moved.succeeded());
    // Takes away three levels, Work, 2023 and q4, all of which have to be made again before the
    // item can return.
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("Work"))).removeRecursively());

    EXPECT_EQ(trash.putBack(moved.trashPath, original, moved.receipt), std::nullopt);
    EXPECT_EQ(contents(original), QByteArray(6, 's'));
}

TEST_F(FreedesktopTrashTest, ReadsTheHomeTrashFromTheEnvironment)
{
    struct Case
    {
        const char *home;
        const char *dataHome;
        QString expected;
    };
    // An absolute XDG_DATA_HOME wins over HOME. An empty or relative one is passed over in favour
    // of .local/share, a trailing slash on HOME is not doubled, and without a HOME there is no
    // path at all.
    const Case cases[] = {
        {"/home/u", "/data/u", QStringLiteral("/data/u/Trash")},
        {"/home/u", "", QStringLiteral("/home/u/.local/share/Trash")},
        {"/home/u", "relative/data", QStringLiteral("/home/u/.local/share/Trash")},
        {"/home/u/", nullptr, QStringLiteral("/home/u/.local/share/Trash")},
        {"", nullptr, QString()},
    };
    for (const Case &c : cases) {
        qputenv("HOME", c.home);
        // A null pointer stands for a variable that is not set, which differs from one set to an
        // empty string; both occur in the table.
        if (c.dataHome)
            qputenv("XDG_DATA_HOME", c.dataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(FreedesktopTrash::defaultHomeTrashPath(), c.expected)
            << c.home << " " << (c.dataHome ? c.dataHome : "-");
    }

    // An empty folder path, the result of the last case above, must lead to a refusal that leaves
    // the item in place. The file is written through the fixture, which does not depend on the
    // changed variables.
    const TrashMoveResult moved =
        FreedesktopTrash(QString()).moveToTrash(home.writeFile(QStringLiteral("a.txt")));
    EXPECT_FALSE(moved.succeeded());
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("a.txt"))));
}

// Items on another device than the home trash go to the trash at the top of their own volume. The
// device probe pretends the folder "volume" is a separate device, so the renames stay real.
class VolumeTrashTest : public FreedesktopTrashTest
{
protected:
    QString volume() const { return home.filePath(QStringLiteral("volume")); }

    // Builds a new instance on each call, so in these tests an item is put back by a different
    // object from the one that trashed it. The receipt and the files on disk have to be enough.
    FreedesktopTrash volumeTrash() const
    {
        // Copied into the probe by value, because the probe lives on in the returned trash after
        // this function has ended. The slash in the comparison keeps a sibling such as "volume2"
        // off the pretended device; device 1 is everything else.
        const QString top = volume();
        return FreedesktopTrash(
            homeTrash(), [] { return deletionDate; },
            [top](const QString &path) -> std::optional<quint64> {
                return path == top || path.startsWith(top + QLatin1Char('/')) ? 2 : 1;
            });
    }
};

TEST_F(VolumeTrashTest, UsesTheSharedTrashOnlyWhenItIsARealStickyFolder)
{
    const QString uid = QString::number(::geteuid());
    enum class Shared { none, sticky, notSticky, linkToSticky };
    // A shared .Trash is used through a subfolder named after the user id. In the other three
    // cases the trash falls back to a folder of its own, .Trash- followed by the id, at the top of
    // the volume.
    const std::pair<Shared, QString> cases[] = {
        {Shared::none, QStringLiteral("/.Trash-") + uid},
        {Shared::sticky, QStringLiteral("/.Trash/") + uid},
        {Shared::notSticky, QStringLiteral("/.Trash-") + uid},
        {Shared::linkToSticky, QStringLiteral("/.Trash-") + uid},
    };
    for (const auto &[shared, expectedTrash] : cases) {
        SCOPED_TRACE(expectedTrash.toStdString() + " case " + std::to_string(int(shared)));
        // Each case needs a volume without the trash folders of the one before. What matters is
        // that the folder is gone, so its not having existed is accepted as well.
        ASSERT_TRUE(QDir(volume()).removeRecursively() || !QFileInfo::exists(volume()));
        const QString stickyFolder = home.makeFolder(QStringLiteral("elsewhere/sticky"));
        // Set by chmod() because the mode of a new folder is cut down by the umask. This folder
        // would pass the sticky test if the link to it were followed, so the last case can fail on
        // nothing but its being a link.
        ASSERT_EQ(::chmod(QFile::encodeName(stickyFolder).constData(), 01777), 0);
        if (shared == Shared::sticky || shared == Shared::notSticky) {
            const QString folder = home.makeFolder(QStringLiteral("volume/.Trash"));
            // The two modes differ in the sticky bit alone, which in a folder open to everyone
            // stops users from removing each other's entries.
            ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), shared == Shared::sticky ? 01777 : 0777),
                      0);
        }
        if (shared == Shared::linkToSticky)
            home.makeSymlink(QStringLiteral("volume/.Trash"), stickyFolder);

        const QString original = home.writeFile(QStringLiteral("volume/media/clip.mov"), 7, 'c');
        const TrashMoveResult moved = volumeTrash().moveToTrash(original);
        ASSERT_TRUE(moved.succeeded()) << moved.error->description.toStdString();
        EXPECT_EQ(moved.trashPath, volume() + expectedTrash + QStringLiteral("/files/clip.mov"));
        // The user's own folder is private even when the shared one above it is open to everyone.
        EXPECT_EQ(modeOf(volume() + expectedTrash), mode_t(0700));
        // Inside a volume's trash the original place is written relative to the top of the volume.
        EXPECT_EQ(contents(infoPathFor(moved.trashPath)),
                  QByteArray("[Trash Info]\nPath=media/clip.mov\nDeletionDate=2024-03-05T07:08:09\n"));
        // Nothing was written through the link, and the next check shows that the home trash was
        // not used or even created.
        EXPECT_TRUE(QDir(stickyFolder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        EXPECT_FALSE(QFileInfo::exists(homeTrash()));

        EXPECT_EQ(volumeTrash().putBack(moved.trashPath, original, moved.receipt), std::nullopt);
        EXPECT_EQ(contents(original), QByteArray(7, 'c'));
        EXPECT_FALSE(entryExists(infoPathFor(moved.trashPath)));
    }
}

TEST_F(VolumeTrashTest, RefusesAVolumeTrashThatIsNotTheUsersOwnFolder)
{
    // Relative to the temporary home, and the same fallback name the previous test expects, so
    // each case occupies the very place the trash would choose.
    const QString ownName = QStringLiteral("volume/.Trash-") + QString::number(::geteuid());
    const QString stranger = home.makeFolder(QStringLiteral("stranger"));
    struct Case
    {
        const char *what;
        std::function<void()> prepare;
        int expectedError;
    };
    // A link is refused like a plain file even though it points to a folder. Giving a folder to
    // another user takes the right to change owners, which Linux normally reserves for root, so
    // the third case needs the tests to run with it.
    const Case cases[] = {
        {"a file", [&] { home.writeFile(ownName); }, ENOTDIR},
        {"a link", [&] { home.makeSymlink(ownName, stranger); }, ENOTDIR},
        {"someone else's folder",
         [&] { ASSERT_EQ(::chown(QFile::encodeName(home.makeFolder(ownName)).constData(), 4242, 4242), 0); },
         EPERM},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(volume()).removeRecursively() || !QFileInfo::exists(volume()));
        // Has to run after the volume was cleared and before the move, so that the trash finds the
        // obstacle already there.
        c.prepare();
        const QString original = home.writeFile(QStringLiteral("volume/clip.mov"));

        const TrashMoveResult moved = volumeTrash().moveToTrash(original);
        ASSERT_FALSE(moved.succeeded());
        EXPECT_EQ(moved.error->errorNumber, c.expectedError);
        EXPECT_TRUE(QFileInfo::exists(original));
        // The folder behind the link is still empty and no home trash appears: a refused volume
        // trash is not replaced by another place, and the item stays where it was.
        EXPECT_TRUE(QDir(stranger).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
        EXPECT_FALSE(QFileInfo::exists(homeTrash()));
    }
}

// The info file's name is the item's name and ".trashinfo": a name of 246 bytes or more is shortened in the
// Trash, its extension and text kept, while the info file keeps it whole for put back and other programs.
TEST_F(FreedesktopTrashTest, ALongNameIsShortenedInTheTrashAndComesBackWhole)
{
    // 250 bytes, which is a valid file name, but the 10 bytes of ".trashinfo" would make it 260,
    // beyond the limit of 255.
    const QString ascii = QString(246, QLatin1Char('v')) + QStringLiteral(".mp4");
    const QString accented = QString(125, QChar(0xE9)) + QStringLiteral(".txt"); // 254 bytes
    // 252 bytes that begin with the same 246 letters as the first name, so shortening brings the
    // two close together and they must not end up with one name.
    const QString sameStart = QString(246, QLatin1Char('v')) + QStringLiteral("-2.mp4");
    for (const QString &name : {ascii, accented, sameStart}) {
        SCOPED_TRACE(name.toStdString());
        const QString original = home.writeFile(QStringLiteral("Movies/") + name, 5);
        const TrashMoveResult moved = trash.moveToTrash(original);
        ASSERT_TRUE(moved.succeeded()) << moved.error->description.toStdString();

        const QString inTrash = QFileInfo(moved.trashPath).fileName();
        // The limit counts bytes and not characters: the accented name has 129 characters but 254
        // bytes, because each of its 125 letters takes two.
        EXPECT_LE(QFile::encodeName(inTrash + QStringLiteral(".trashinfo")).size(), 255);
        EXPECT_EQ(QFileInfo(inTrash).suffix(), QFileInfo(name).suffix());
        // The shortened name still begins like the original. In the accented case 100 characters
        // already stand for 200 bytes.
        EXPECT_TRUE(name.startsWith(inTrash.left(100)));
        EXPECT_TRUE(contents(infoPathFor(moved.trashPath)).contains(QUrl::toPercentEncoding(original, "/")));

        ASSERT_EQ(trash.putBack(moved.trashPath, original, moved.receipt), std::nullopt);
        EXPECT_EQ(contents(original), QByteArray(5, 'x'));
        EXPECT_FALSE(entryExists(infoPathFor(moved.trashPath)));
        // Trashed once more and left there, so that the three items are in the Trash together at
        // the end and the third meets the first. QDir::count() includes "." and "..", hence the 2
        // taken off below.
        ASSERT_TRUE(trash.moveToTrash(original).succeeded());
    }
    // The two names that agree in their first 245 bytes still get places of their own.
    EXPECT_EQ(QDir(homeTrash() + QStringLiteral("/files")).count() - 2, 3u);
}

// Beyond 32,767 characters Qt's file names split a path wrongly: the item must still go into the Trash under
// its own name, with its info file there, and come back to its own place.
TEST_F(FreedesktopTrashTest, AnItemAtAFortyThousandCharacterPathGoesToTheTrashAndComesBack)
{
    // Each level adds a slash and 200 letters, so 200 levels make 40,200 characters before the
    // home's own path and the file name are added.
    const test::DeepTree deep(home.makeFolder(QStringLiteral("Documents")), 200,
                              QString(200, QLatin1Char('n')));
    const QString file = deep.writeFile(QStringLiteral("old.iso"), 20, 'o');
    ASSERT_GT(file.size(), 40000);

    const TrashMoveResult moved = trash.moveToTrash(file);
    ASSERT_TRUE(moved.succeeded()) << moved.error->description.toStdString();
    EXPECT_EQ(moved.trashPath, homeTrash() + QStringLiteral("/files/old.iso"));
    EXPECT_EQ(contents(moved.trashPath), QByteArray(20, 'o'));
    EXPECT_TRUE(contents(infoPathFor(moved.trashPath)).contains(QUrl::toPercentEncoding(file, "/")));
    EXPECT_FALSE(FileWalker::entryAt(file));
    // Nothing was left on the way, neither at the bottom nor at the top of the tree.
    const LongPath bottom(deep.bottom());
    // The path is too long for a single system call. It is split into a descriptor for a folder
    // along the way and a remainder short enough to be opened from there.
    const FileDescriptor bottomFolder(::openat(bottom.folder(), bottom.rest(), O_RDONLY | O_DIRECTORY));
    // An empty list, not a missing one: the folder that held the item could be read and has
    // nothing in it.
    EXPECT_EQ(FileWalker::names(bottomFolder.get()), QStringList());
    EXPECT_EQ(FileWalker::names(home.filePath(QStringLiteral("Documents"))),
              QStringList({QString(200, 'n')}));
    EXPECT_EQ(FileWalker::names(homeTrash() + QStringLiteral("/files")), QStringList({"old.iso"}));
    EXPECT_EQ(FileWalker::names(homeTrash() + QStringLiteral("/info")), QStringList({"old.iso.trashinfo"}));

    EXPECT_EQ(trash.putBack(moved.trashPath, file, moved.receipt), std::nullopt);
    // Looked up through FileWalker because entryExists() hands the whole path to lstat(), which
    // fails at this length and would report the item as absent.
    const std::optional<FileEntry> restored = FileWalker::entryAt(file);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->logicalSize, 20);
    EXPECT_FALSE(entryExists(moved.trashPath));
    EXPECT_FALSE(entryExists(infoPathFor(moved.trashPath)));
}

TEST_F(FreedesktopTrashTest, RefusesANameThatIsNoSingleComponent)
{
    // The first has no name at all, the second ends in ".." and the third does not start at the
    // root. None of them gives both a name to use in the Trash and an absolute place to return to.
    for (const QString &path :
         {QStringLiteral("/"), QStringLiteral("/.."), QStringLiteral("relative/a.txt")}) {
        const TrashMoveResult moved = trash.moveToTrash(path);
        ASSERT_FALSE(moved.succeeded()) << path.toStdString();
        EXPECT_EQ(moved.error->errorNumber, EINVAL) << path.toStdString();
    }
    // The refusal comes before any folder is made.
    EXPECT_FALSE(QFileInfo::exists(homeTrash()));
}

// The user's file manager and the command-line tools of the standard read what the program writes.
TEST_F(FreedesktopTrashTest, TrashCliListsTrashedItemsWithTheirOriginalPath)
{
    // The tool is optional on the machine that runs the tests, so its absence skips the test and
    // does not fail it.
    const QString trashList = QStandardPaths::findExecutable(QStringLiteral("trash-list"));
    if (trashList.isEmpty())
        GTEST_SKIP() << "trash-list is not installed";

    const QString kept = home.writeFile(QStringLiteral("Downloads/Résumé draft.txt"));
    // 250 bytes, so it is stored under a shortened name. The listing can show the full name only
    // by reading it from the info file.
    const QString longName = home.writeFile(QStringLiteral("Downloads/") + QString(246, QLatin1Char('n')) +
                                            QStringLiteral(".pdf"));
    const QString restored = home.writeFile(QStringLiteral("Downloads/old.iso"));
    ASSERT_TRUE(trash.moveToTrash(kept).succeeded());
    ASSERT_TRUE(trash.moveToTrash(longName).succeeded());
    const TrashMoveResult movedAndRestored = trash.moveToTrash(restored);
    ASSERT_TRUE(movedAndRestored.succeeded());
    // An item that was put back must not be listed, so its info file has to be gone as well.
    ASSERT_EQ(trash.putBack(movedAndRestored.trashPath, restored, movedAndRestored.receipt), std::nullopt);

    QProcess process;
    // Starts from the current environment so that the tool still finds what it needs to run, then
    // points it at the temporary home's Trash.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    process.setProcessEnvironment(environment);
    process.start(trashList, {});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The tool may also list the trash folders of mounted volumes, so just the lines that mention
    // the temporary home are compared.
    QStringList ours = lines.filter(home.path());
    // The listing has no order to rely on. Date and folder are the same in both lines, so the
    // capital R sorts ahead of the small n.
    ours.sort();
    EXPECT_EQ(ours, QStringList({QStringLiteral("2024-03-05 07:08:09 ") + kept,
                                 QStringLiteral("2024-03-05 07:08:09 ") + longName}))
        << lines.join('\n').toStdString();
}

} // namespace
} // namespace tovrel
