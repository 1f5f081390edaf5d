/*
 * Runs TrashService on real files in a temporary home folder and checks each outcome twice over,
 * in the returned result and on disk. A batch goes in as items with a path, a stated size and a
 * context; what moved comes back in trashedURLs, restorable and freedBytes, what did not in
 * failures. The restorable list of a move is what putBack takes, so tests of the way back move
 * first and hand that list on. Two small backends replace the Trash where an error or an
 * unreported destination has to be produced at will.
 */
#include "Services/Safety/TrashService.h"

#include "Platform/FileWalker.h"
#include "support/DeepTree.h"
#include "support/QtPrinting.h"
#include "support/TemporaryUserHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cerrno>

#include <sys/stat.h>

namespace tovrel {
namespace {

using test::TemporaryUserHome;

// The context for items whose kind of removal is not the point of a test. The test that tells
// files from folders uses other contexts beside it.
const StaleFileContext staleFile{};

// A missing or unreadable file gives the same empty array as an empty file, so callers compare
// with content of at least one byte.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keeps the order of the failures, so a comparison with a list also checks that they are reported
// in the order of the request.
QStringList urls(const QList<TrashOperationFailure> &failures)
{
    QStringList result;
    for (const TrashOperationFailure &failure : failures)
        result << failure.url;
    return result;
}

// Entry n belongs to entry n of urls, which lets a test check the item and its reason separately.
QStringList reasons(const QList<TrashOperationFailure> &failures)
{
    QStringList result;
    for (const TrashOperationFailure &failure : failures)
        result << failure.reason;
    return result;
}

// The home folder, the guard's home and the Trash all live in one temporary folder, which is also the
// environment's home before the service is built; the service is given its Trash explicitly as well.
class TrashServiceTest : public ::testing::Test
{
protected:
    QString trashFolder() const { return home.trashFolder(); }

    // Has to stay declared before the service: members are initialised in order of declaration,
    // and the service's initialiser takes its paths from this object.
    TemporaryUserHome home;
    TrashService service{
        PathSafetyGuard(home.path(), QStringList{home.filePath(QStringLiteral("Applications"))}),
        std::make_shared<FreedesktopTrash>(home.trashFolder())};
};

// The refused key and the vanished image stand between two good items, so the movie can move only
// if the batch goes on after a failure.
TEST_F(TrashServiceTest, ABatchKeepsGoingPastRefusedAndVanishedItems)
{
    const QString installer = home.writeFile(QStringLiteral("Downloads/setup.dmg"), 1500, 'i');
    const QString key = home.writeFile(QStringLiteral(".ssh/id_ed25519"), 40, 'k');
    const QString vanished = home.filePath(QStringLiteral("Downloads/gone.iso"));
    const QString movie = home.writeFile(QStringLiteral("Movies/holiday/clip.mov"), 2500, 'm');

    const TrashOperationResult result = service.moveToTrash({
        {installer, 1500, staleFile},
        {key, 40, staleFile},
        {vanished, 700, staleFile},
        {movie, 2500, staleFile},
    });

    EXPECT_EQ(result.trashedURLs, QStringList({installer, movie}));
    // An ASSERT, since the at() calls below need both entries to be there.
    ASSERT_EQ(result.restorable.size(), 2);
    EXPECT_EQ(result.restorable.at(0).originalURL, installer);
    EXPECT_EQ(result.restorable.at(0).trashURL, trashFolder() + QStringLiteral("/files/setup.dmg"));
    EXPECT_EQ(result.restorable.at(1).originalURL, movie);
    EXPECT_EQ(contents(result.restorable.at(1).trashURL), QByteArray(2500, 'm'));
    // 1500 + 2500. The 40 and 700 bytes stated for the two items that failed are left out.
    EXPECT_EQ(result.freedBytes, 4000);
    EXPECT_EQ(urls(result.failures), QStringList({key, vanished}));
    EXPECT_EQ(reasons(result.failures),
              QStringList({QStringLiteral("Sensitive directory '~/.ssh' is protected."),
                           QStringLiteral("Item no longer exists on disk.")}));
    EXPECT_FALSE(QFileInfo::exists(installer));
    EXPECT_FALSE(QFileInfo::exists(movie));
    // A refusal must leave the file whole, so its content is compared and not just its presence.
    EXPECT_EQ(contents(key), QByteArray(40, 'k'));
}

TEST_F(TrashServiceTest, FailuresTellFilesFromFoldersAsFarAsTheyCanBeSeen)
{
    const QString cacheFolder = home.makeFolder(QStringLiteral(".ssh/com.example.cachey"));
    const QString keyFile = home.writeFile(QStringLiteral(".ssh/id.pub"), 10);
    const QString goneFile = home.filePath(QStringLiteral("Downloads/big-old.bin"));
    const QString goneCache = home.filePath(QStringLiteral("Library/Caches/com.example.cachey"));
    const QString goneAgent = home.filePath(QStringLiteral("Library/LaunchAgents/com.example.plist"));

    // The first two items exist and are refused for lying in ".ssh"; the other three were never
    // created. All five therefore end up in failures, where isFile can be compared.
    const TrashOperationResult result = service.moveToTrash({
        {cacheFolder, 1, staleFile},
        {keyFile, 1, staleFile},
        {goneFile, 1, staleFile},
        {goneCache, 1, AppUninstallerLeftoverContext{LeftoverCategory::caches}},
        {goneAgent, 1, UserLaunchAgentContext{}},
    });

    // What is there is judged as it is; a vanished item by what its kind of removal moves, a leftover
    // that may have been a folder counting as one.
    QList<bool> areFiles;
    for (const TrashOperationFailure &failure : result.failures)
        areFiles << failure.isFile;
    EXPECT_EQ(urls(result.failures), QStringList({cacheFolder, keyFile, goneFile, goneCache, goneAgent}));
    // On disk the first is a folder and the second a file. Of the vanished ones, the stale file
    // and the launch agent count as files, and the leftover from the caches category as a folder.
    EXPECT_EQ(areFiles, QList<bool>({false, true, true, false, true}));
}

// The first move shows that the folder is not protected by itself. The same service object then
// handles the second batch, so a link target remembered from the first would let the second file
// through.
TEST_F(TrashServiceTest, EachBatchIsJudgedWithTheLinksAsTheyAreAtItsMove)
{
    const QString first = home.writeFile(QStringLiteral("Documents/keys/first.txt"), 10);
    const QString second = home.writeFile(QStringLiteral("Documents/keys/second.txt"), 10);
    EXPECT_EQ(service.moveToTrash({{first, 10, staleFile}}).trashedURLs, QStringList{first});

    // Between two batches the key folder becomes what the home folder's ".ssh" leads to.
    home.makeSymlink(QStringLiteral(".ssh"), home.filePath(QStringLiteral("Documents/keys")));

    const TrashOperationResult later = service.moveToTrash({{second, 10, staleFile}});
    EXPECT_TRUE(later.trashedURLs.isEmpty());
    EXPECT_EQ(reasons(later.failures),
              QStringList{QStringLiteral("Sensitive directory '~/.ssh' is protected.")});
    EXPECT_TRUE(QFileInfo::exists(second));
}

TEST_F(TrashServiceTest, OnlySizesOfOneByteOrMoreCountAsFreed)
{
    QList<TrashOperationItem> items;
    // The size is part of the name, which gives four separate files: file0, file-5, file1 and
    // file10. One shared name would put the same path into the batch four times.
    for (const qint64 size : {qint64(0), qint64(-5), qint64(1), qint64(10)})
        items.append(
            {home.writeFile(QStringLiteral("Downloads/file") + QString::number(size)), size, staleFile});

    const TrashOperationResult result = service.moveToTrash(items);
    EXPECT_EQ(result.trashedURLs.size(), 4);
    // 1 + 10. All four items move, but zero and negative sizes add nothing; a plain sum would give
    // 6.
    EXPECT_EQ(result.freedBytes, 11);
}

TEST_F(TrashServiceTest, AnEmptyListGivesTheEmptyResult)
{
    const TrashOperationResult result = service.moveToTrash({});
    EXPECT_TRUE(result.trashedURLs.isEmpty());
    EXPECT_TRUE(result.restorable.isEmpty());
    EXPECT_EQ(result.freedBytes, 0);
    EXPECT_TRUE(result.failures.isEmpty());
}

// Stands in for a Trash that refuses: a put back or move fails with the given error.
class FailingTrash : public TrashBackend
{
public:
    // Keeps the number beside the system's text, as the service words EEXIST in its own way and
    // passes on the text of other errors.
    explicit FailingTrash(int errorNumber) : m_error{errorNumber, qt_error_string(errorNumber)} {}

    // Leaves the path untouched, so a test can check that a failed move keeps the file in place.
    TrashMoveResult moveToTrash(const QString &) const override { return {{}, m_error}; }
    std::optional<TrashError> putBack(const QString &, const QString &, const TrashReceipt &) const override
    {
        return m_error;
    }

private:
    TrashError m_error;
};

TEST_F(TrashServiceTest, FailuresOfTheTrashCarryTheSystemsDescription)
{
    const QString file = home.writeFile(QStringLiteral("Documents/big.bin"), 10);
    // Shares the fixture's guard, so the file passes the same checks as elsewhere and the failure
    // can come only from the backend.
    const TrashService failing(service.safetyGuard(), std::make_shared<FailingTrash>(EXDEV));

    const TrashOperationResult moved = failing.moveToTrash({{file, 10, staleFile}});
    EXPECT_TRUE(moved.trashedURLs.isEmpty());
    EXPECT_EQ(moved.freedBytes, 0);
    EXPECT_EQ(reasons(moved.failures), QStringList({qt_error_string(EXDEV)}));
    EXPECT_TRUE(QFileInfo::exists(file));

    // A put back that finds its place taken only at the last moment reports the clash like any other.
    const TrashedItem item{home.filePath(QStringLiteral("Documents/back.bin")),
                           trashFolder() + QStringLiteral("/files/back.bin")};
    // EEXIST must turn into the service's own wording for a name clash, while EACCES stands for
    // errors that keep the system's text. Neither path of the item exists on disk, so the reason
    // reported rests on the backend's error alone.
    for (const auto &[errorNumber, expected] :
         {std::pair{EEXIST, QStringLiteral("Something with the same name is already there.")},
          std::pair{EACCES, qt_error_string(EACCES)}}) {
        const PutBackResult back =
            TrashService(service.safetyGuard(), std::make_shared<FailingTrash>(errorNumber)).putBack({item});
        EXPECT_EQ(back.restored, 0);
        EXPECT_EQ(urls(back.failures), QStringList({item.originalURL}));
        EXPECT_EQ(reasons(back.failures), QStringList({expected}));
    }
}

// Stands in for a Trash that takes an item without saying where it put it.
class UnreportingTrash : public TrashBackend
{
public:
    // The file really goes away, but the result holds neither a place nor an error. The service
    // has to read the missing error as success.
    TrashMoveResult moveToTrash(const QString &path) const override
    {
        QFile::remove(path);
        return {};
    }
    // The test below calls only moveToTrash; this override is there to complete the class.
    std::optional<TrashError> putBack(const QString &, const QString &, const TrashReceipt &) const override
    {
        return {};
    }
};

TEST_F(TrashServiceTest, AMoveToAnUnknownPlaceCountsButCannotBePutBack)
{
    const QString file = home.writeFile(QStringLiteral("Downloads/old.iso"), 70);
    const TrashService unreporting(service.safetyGuard(), std::make_shared<UnreportingTrash>());

    const TrashOperationResult result = unreporting.moveToTrash({{file, 70, staleFile}});
    EXPECT_EQ(result.trashedURLs, QStringList({file}));
    EXPECT_EQ(result.freedBytes, 70);
    // Putting back needs to know where the item lies, so restorable can be shorter than
    // trashedURLs.
    EXPECT_TRUE(result.restorable.isEmpty());
    EXPECT_TRUE(result.failures.isEmpty());
}

TEST_F(TrashServiceTest, PutBackRestoresContentAndModeAndLeavesNoInfoFile)
{
    const QString file = home.writeFile(QStringLiteral("Documents/notes.txt"), 300, 'n');
    // Mode 0604 is one that a newly created file would hardly get by default: common umasks give
    // 0644, 0640 or 0600. A put back that wrote a fresh copy would show in the permissions.
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0604), 0);
    const QString folder = home.makeFolder(QStringLiteral("Downloads/project"));
    home.writeFile(QStringLiteral("Downloads/project/src/main.c"), 120, 'c');

    const TrashOperationResult moved =
        service.moveToTrash({{file, 300, staleFile}, {folder, 120, staleFile}});
    ASSERT_EQ(moved.restorable.size(), 2);

    const PutBackResult back = service.putBack(moved.restorable);
    EXPECT_EQ(back.restored, 2);
    EXPECT_TRUE(back.failures.isEmpty());
    EXPECT_EQ(contents(file), QByteArray(300, 'n'));
    // Qt reports the rights of the current user besides those of the owner. The test owns the
    // file, so the owner's 6 appears in both pairs, and the final 4 is ReadOther.
    EXPECT_EQ(QFileInfo(file).permissions(),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadOther);
    EXPECT_EQ(contents(home.filePath(QStringLiteral("Downloads/project/src/main.c"))), QByteArray(120, 'c'));
    // Both halves of the Trash must be empty, the content and the records about it. The Hidden
    // filter makes a leftover dot file count too, and the streamed name tells which half failed.
    for (const QString &entry : {QStringLiteral("files"), QStringLiteral("info")})
        EXPECT_TRUE(QDir(trashFolder() + QLatin1Char('/') + entry)
                        .isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            << entry.toStdString();
}

TEST_F(TrashServiceTest, PutBackKeepsGoingPastItemsThatCannotGoHome)
{
    // The letters mark the origin: 'o' is the file that goes into the Trash, 'n' the one later
    // written to its place, so the content shows which one lies where.
    const QString taken = home.writeFile(QStringLiteral("Documents/taken.txt"), 5, 'o');
    const QString emptied = home.writeFile(QStringLiteral("Documents/emptied.txt"));
    const QString nested = home.writeFile(QStringLiteral("Documents/2023/q4/nested.txt"), 6, 's');
    const TrashOperationResult moved =
        service.moveToTrash({{taken, 5, staleFile}, {emptied, 0, staleFile}, {nested, 6, staleFile}});
    ASSERT_EQ(moved.restorable.size(), 3);

    // After the move each item meets a different change: its place is taken, its copy in the Trash
    // is deleted, or its parent folders are gone. Only the first two prevent a put back.
    home.writeFile(QStringLiteral("Documents/taken.txt"), 3, 'n');
    ASSERT_TRUE(QFile::remove(moved.restorable.at(1).trashURL));
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("Documents/2023"))).removeRecursively());

    const PutBackResult back = service.putBack(moved.restorable);
    EXPECT_EQ(back.restored, 1);
    EXPECT_EQ(urls(back.failures), QStringList({taken, emptied}));
    EXPECT_EQ(reasons(back.failures),
              QStringList({QStringLiteral("Something with the same name is already there."),
                           QStringLiteral("No longer in the Trash.")}));
    EXPECT_EQ(contents(taken), QByteArray(3, 'n'));
    // An item that cannot go home stays in the Trash with its content, and the newer file in its
    // place is not overwritten.
    EXPECT_EQ(contents(moved.restorable.at(0).trashURL), QByteArray(5, 'o'));
    // The folders 2023 and q4 were removed above, so the put back had to create them again.
    EXPECT_EQ(contents(nested), QByteArray(6, 's'));
}

TEST_F(TrashServiceTest, TheDefaultServiceJudgesForTheUsersHomeAndUsesTheirTrash)
{
    // Must hold before the default service is built. It finds the home and the Trash through the
    // environment, and without these two checks the test could move things in the real ones.
    ASSERT_EQ(qEnvironmentVariable("HOME"), home.path());
    ASSERT_EQ(qEnvironmentVariable("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    const TrashService defaults;
    EXPECT_EQ(defaults.safetyGuard().homeDirectory(), home.path());

    const QString file = home.writeFile(QStringLiteral("Desktop/old.zip"), 9);
    // Refused as a primary folder of the home, which shows that the default guard judges by the
    // temporary home.
    const QString library = home.makeFolder(QStringLiteral("Library"));
    const TrashOperationResult result = defaults.moveToTrash({{file, 9, staleFile}, {library, 1, staleFile}});
    ASSERT_EQ(result.restorable.size(), 1);
    EXPECT_EQ(result.restorable.at(0).trashURL, trashFolder() + QStringLiteral("/files/old.zip"));
    EXPECT_EQ(reasons(result.failures),
              QStringList({QStringLiteral("Primary user folder 'Library' cannot be moved to Trash.")}));
}

TEST_F(TrashServiceTest, ADanglingLinkIsAnItemOfItsOwnWhereverItPoints)
{
    const QString dangling = home.makeSymlink(QStringLiteral("Downloads/shortcut.pdf"),
                                              home.filePath(QStringLiteral("Downloads/gone")));
    // Where a link points is still judged: this one leads into a protected folder.
    const QString intoKeys =
        home.makeSymlink(QStringLiteral("Downloads/keys"), home.filePath(QStringLiteral(".ssh/gone")));

    const TrashOperationResult moved =
        service.moveToTrash({{dangling, 1, staleFile}, {intoKeys, 1, staleFile}});

    EXPECT_EQ(moved.trashedURLs, QStringList({dangling}));
    EXPECT_EQ(urls(moved.failures), QStringList({intoKeys}));
    // Asks for the link itself, because exists() follows links and would be false for a dangling
    // one even before the move.
    EXPECT_FALSE(QFileInfo(dangling).isSymLink());
    ASSERT_EQ(moved.restorable.size(), 1);
    EXPECT_EQ(service.putBack(moved.restorable).restored, 1);
    // The link comes back as a link with its old target, although nothing exists there.
    EXPECT_EQ(QFileInfo(dangling).symLinkTarget(), home.filePath(QStringLiteral("Downloads/gone")));
}

// Past 4,096 bytes the kernel takes no path in one call; past 32,767 characters Qt's file names split a path
// wrongly. Either way the item goes into the Trash under its own name and comes back to its own place.
TEST_F(TrashServiceTest, AnItemBelowAPathLongerThanTheKernelTakesIsMovedAndPutBack)
{
    // Each level adds its name and a separator: 1500 levels of 3 bytes make 4500, above 4,096, and
    // 200 levels of 201 make 40,200, above both 32,767 and the 40,000 asked for.
    const struct
    {
        int levels;
        QString component;
        // The length the encoded path must exceed; without that check a row could pass without
        // reaching its limit.
        qsizetype longerThan;
    } trees[] = {{1500, QStringLiteral("dd"), 4096}, {200, QString(200, QLatin1Char('n')), 40000}};
    const QString downloads = home.makeFolder(QStringLiteral("Downloads"));
    for (const auto &tree : trees) {
        SCOPED_TRACE(tree.longerThan);
        const test::DeepTree deep(downloads, tree.levels, tree.component);
        const QString file = deep.writeFile(QStringLiteral("old.iso"), 20, 'o');
        ASSERT_GT(QFile::encodeName(file).size(), tree.longerThan);

        const TrashOperationResult moved = service.moveToTrash({{file, 20, staleFile}});

        EXPECT_EQ(moved.trashedURLs, QStringList({file}));
        EXPECT_TRUE(moved.failures.isEmpty()) << reasons(moved.failures).join(' ').toStdString();
        // Asks FileWalker, as the ordinary file calls cannot be relied on for a path of this
        // length. The copy in the Trash has a short path, so contents can read that one.
        EXPECT_FALSE(FileWalker::entryAt(file));
        ASSERT_EQ(moved.restorable.size(), 1);
        // Both rounds expect the plain name old.iso, so the put back of the first has to free it
        // in the Trash before the second moves its file.
        EXPECT_EQ(moved.restorable.first().trashURL, trashFolder() + QStringLiteral("/files/old.iso"));
        EXPECT_EQ(contents(moved.restorable.first().trashURL), QByteArray(20, 'o'));

        const PutBackResult back = service.putBack(moved.restorable);
        EXPECT_EQ(back.restored, 1);
        EXPECT_TRUE(back.failures.isEmpty()) << reasons(back.failures).join(' ').toStdString();
        const std::optional<FileEntry> restored = FileWalker::entryAt(file);
        ASSERT_TRUE(restored);
        EXPECT_EQ(restored->logicalSize, 20);
    }
}

} // namespace
} // namespace tovrel
