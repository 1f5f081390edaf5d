/*
 * Checks how FileWalker walks, describes and lists entries, mostly on a small tree that the
 * fixture builds afresh for each test. A visitor lambda gets one FileEntry per entry and answers
 * with a WalkAction that steers the walk, while a second callback takes the path and errno value
 * of what could not be read. Two helpers, visit() and record(), turn a walk into paths relative to
 * its start, so expectations read like a listing. Later tests force the hard cases: refused opens,
 * undecodable names, a tight limit on open folders, a folder swapped in mid-walk, very long paths
 * and a kernel file system.
 */
#include "Platform/FileWalker.h"

#include "support/AccessTimes.h"
#include "support/DeepTree.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <linux/magic.h>
#include <optional>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace tovrel {
namespace {

using test::TemporaryHome;

// root/
//   notes.txt (3000 bytes), .hidden-file, .hidden-folder/inner.txt
//   Editor.app/Contents/Info.plist
//   Projects/src/main.cpp, Projects/empty/
//   big-link -> a folder outside the root holding a large file
class FileWalkerTest : public ::testing::Test
{
protected:
    // GoogleTest makes a new fixture object for each test and calls this before the body, so a
    // test may rename, add or redate entries without disturbing the others. "root" is not made
    // explicitly: it comes into being with the first file written below it.
    void SetUp() override
    {
        home.writeFile(QStringLiteral("root/notes.txt"), 3000);
        home.writeFile(QStringLiteral("root/.hidden-file"), 10);
        home.writeFile(QStringLiteral("root/.hidden-folder/inner.txt"), 10);
        home.writeFile(QStringLiteral("root/Editor.app/Contents/Info.plist"), 100);
        home.writeFile(QStringLiteral("root/Projects/src/main.cpp"), 200);
        home.makeFolder(QStringLiteral("root/Projects/empty"));
        // Lies beside root, not in it. If a walk crossed big-link, large.bin would turn up as an
        // extra path in the comparisons.
        home.writeFile(QStringLiteral("elsewhere/large.bin"), 1 << 20);
        home.makeSymlink(QStringLiteral("root/big-link"), home.filePath(QStringLiteral("elsewhere")));
        root = home.filePath(QStringLiteral("root"));
    }

    // Relative paths of everything visited below the root, in visiting order.
    QStringList visit(const FileWalkOptions &options, const QString &from = {})
    {
        QStringList visited;
        // An empty "from" stands for the fixture's root, which a default argument could not name
        // because it is a member.
        const QString start = from.isEmpty() ? root : from;
        FileWalker(options).walk(start, [&](const FileEntry &entry) {
            if (entry.depth > 0) {
                // Drops the start and the slash after it: with start "/t/root" (7 characters),
                // "/t/root/notes.txt" is cut at 8 and leaves "notes.txt". The start must therefore
                // be given without a trailing slash. The start itself has depth 0 and is left out.
                visited.append(entry.path().mid(start.size() + 1));
            }
            return WalkAction::proceed;
        });
        return visited;
    }

    TemporaryHome home;
    QString root;
};

// Folder listings come in no fixed order, so expectations are compared as sets. A set also
// swallows repeats, so a test that cares about double visits has to compare sizes as well.
QSet<QString> asSet(const QStringList &list)
{
    return QSet<QString>(list.cbegin(), list.cend());
}

TEST_F(FileWalkerTest, DescribesEveryEntryAndNeverCrossesALink)
{
    // Keyed by absolute path. A second visit to the same path would just overwrite the first here,
    // so the list beside it keeps every call in order.
    QMap<QString, FileEntry> entries;
    QStringList order;
    const WalkOutcome outcome = FileWalker().walk(root, [&](const FileEntry &entry) {
        entries.insert(entry.path(), entry);
        order.append(entry.path());
        return WalkAction::proceed;
    });
    EXPECT_EQ(outcome, WalkOutcome::finished);

    // The empty string stands for the root itself, which the walker reports too. That makes 13
    // entries: the root and 12 below it.
    const QStringList expected{
        QString(),
        QStringLiteral("notes.txt"),
        QStringLiteral(".hidden-file"),
        QStringLiteral(".hidden-folder"),
        QStringLiteral(".hidden-folder/inner.txt"),
        QStringLiteral("Editor.app"),
        QStringLiteral("Editor.app/Contents"),
        QStringLiteral("Editor.app/Contents/Info.plist"),
        QStringLiteral("Projects"),
        QStringLiteral("Projects/src"),
        QStringLiteral("Projects/src/main.cpp"),
        QStringLiteral("Projects/empty"),
        QStringLiteral("big-link"),
    };
    QSet<QString> expectedPaths;
    for (const QString &relative : expected) {
        expectedPaths.insert(relative.isEmpty() ? root : root + QLatin1Char('/') + relative);
    }
    EXPECT_EQ(asSet(order), expectedPaths);
    // The set comparison above cannot see a repeated path; the plain length of the list can.
    EXPECT_EQ(order.size(), expectedPaths.size()) << "an entry was visited twice";

    // Depth first: every entry comes after its folder.
    for (qsizetype index = 1; index < order.size(); ++index) {
        // Cuts off the last component: "/t/root/Projects/src" gives "/t/root/Projects". The loop
        // starts at 1 because the root's own parent is outside the walk. indexOf() gives -1 for an
        // absent parent, which would pass as less than the index; the set comparison above is what
        // proves that the parents are there.
        const QString parent = order[index].section(QLatin1Char('/'), 0, -2);
        EXPECT_LT(order.indexOf(parent), index) << order[index].toStdString();
    }

    // operator[] on a non-const QMap inserts a default entry for an unknown key, so a path that
    // was not visited shows up as wrong field values below and not as a crash.
    const FileEntry &rootEntry = entries[root];
    EXPECT_EQ(rootEntry.depth, 0);
    EXPECT_EQ(rootEntry.kind, FileKind::directory);
    EXPECT_EQ(rootEntry.name(), QStringLiteral("root"));

    const FileEntry &notes = entries[root + QStringLiteral("/notes.txt")];
    EXPECT_EQ(notes.kind, FileKind::file);
    EXPECT_EQ(notes.depth, 1);
    EXPECT_EQ(notes.name(), QStringLiteral("notes.txt"));
    EXPECT_EQ(notes.logicalSize, 3000);
    struct stat status;
    // The expected size on disk and inode come from the kernel itself, since they differ between
    // file systems and runs. The check has to be fatal: after a failed lstat() the struct holds
    // nothing to compare with.
    ASSERT_EQ(::lstat(QFile::encodeName(notes.path()).constData(), &status), 0);
    // Linux counts st_blocks in units of 512 bytes whatever the block size of the file system. A
    // file of 3000 bytes that occupies 8 such units has an allocated size of 4096.
    EXPECT_EQ(notes.allocatedSize, qint64(status.st_blocks) * 512);
    EXPECT_EQ(notes.inode, status.st_ino);
    EXPECT_EQ(notes.linkCount, 1u);
    EXPECT_FALSE(notes.isHidden);

    EXPECT_TRUE(entries[root + QStringLiteral("/.hidden-folder")].isHidden);
    EXPECT_TRUE(entries[root + QStringLiteral("/Editor.app")].isPackage);
    EXPECT_FALSE(entries[root + QStringLiteral("/Projects")].isPackage);
    // Depth counts steps from the root: Projects is 1, src is 2, main.cpp is 3.
    EXPECT_EQ(entries[root + QStringLiteral("/Projects/src/main.cpp")].depth, 3);
    EXPECT_EQ(entries[root + QStringLiteral("/big-link")].kind, FileKind::symlink);
}

TEST_F(FileWalkerTest, OptionsLeaveOutHiddenEntriesPackageContentsAndLinks)
{
    // One option switched away from its default, and the paths that must then disappear from an
    // otherwise unchanged walk.
    struct Case
    {
        const char *what;
        FileWalkOptions options;
        QStringList missing;
    };
    FileWalkOptions noHidden;
    noHidden.includeHidden = false;
    FileWalkOptions noPackages;
    // Editor.app itself is still expected with this option, as just its contents are listed as
    // missing below.
    noPackages.descendIntoPackages = false;
    FileWalkOptions noLinks;
    noLinks.reportSymlinks = false;
    const QList<Case> cases{
        {"hidden",
         noHidden,
         {QStringLiteral(".hidden-file"), QStringLiteral(".hidden-folder"),
          QStringLiteral(".hidden-folder/inner.txt")}},
        {"packages",
         noPackages,
         {QStringLiteral("Editor.app/Contents"), QStringLiteral("Editor.app/Contents/Info.plist")}},
        {"links", noLinks, {QStringLiteral("big-link")}},
    };
    // The baseline is a walk with default options, not a second handwritten list; the previous
    // test pins down what that walk contains.
    const QSet<QString> everything = asSet(visit({}));
    for (const Case &testCase : cases) {
        // Each case starts again from the full set of 12 paths, so the options are judged one at a
        // time: 9 remain without hidden entries, 10 without package contents and 11 without links.
        // Equality also catches an option that removes too much.
        QSet<QString> expected = everything;
        for (const QString &path : testCase.missing) {
            expected.remove(path);
        }
        EXPECT_EQ(asSet(visit(testCase.options)), expected) << testCase.what;
    }
}

TEST_F(FileWalkerTest, RootMayBeAFileAPackageOrALink)
{
    // A bundle given as the root is entered even when packages are not.
    FileWalkOptions noPackages;
    noPackages.descendIntoPackages = false;
    EXPECT_EQ(asSet(visit(noPackages, root + QStringLiteral("/Editor.app"))),
              (QSet<QString>{QStringLiteral("Contents"), QStringLiteral("Contents/Info.plist")}));

    QList<FileEntry> visited;
    // Appends to the shared list, so the list has to be cleared between walks.
    const auto collect = [&](const FileEntry &entry) {
        visited.append(entry);
        return WalkAction::proceed;
    };
    EXPECT_EQ(FileWalker().walk(root + QStringLiteral("/notes.txt"), collect), WalkOutcome::finished);
    // Fatal, because the lines after it index into the list.
    ASSERT_EQ(visited.size(), 1);
    EXPECT_EQ(visited[0].kind, FileKind::file);
    EXPECT_EQ(visited[0].depth, 0);

    visited.clear();
    // Without followRootSymlink a link given as the start is one entry of its own kind, and the
    // folder behind it stays closed.
    FileWalker().walk(root + QStringLiteral("/big-link"), collect);
    ASSERT_EQ(visited.size(), 1);
    EXPECT_EQ(visited[0].kind, FileKind::symlink);

    FileWalkOptions follow;
    follow.followRootSymlink = true;
    // The result is right only if entries below a followed link carry the link's path and not that
    // of its target, since visit() cuts off as many characters as the link's path has.
    EXPECT_EQ(visit(follow, root + QStringLiteral("/big-link")), QStringList{QStringLiteral("large.bin")});
}

TEST_F(FileWalkerTest, VisitorSkipsChildrenOrStops)
{
    QStringList visited;
    // Compares bare names, which is enough here because "Projects" and "src" each occur once in
    // the tree. Skipping children still hands over the folder itself and lets the rest of the walk
    // run to its normal end.
    const WalkOutcome skipped = FileWalker().walk(root, [&](const FileEntry &entry) {
        visited.append(entry.name());
        return entry.name() == QStringLiteral("Projects") ? WalkAction::skipChildren : WalkAction::proceed;
    });
    EXPECT_EQ(skipped, WalkOutcome::finished);
    EXPECT_TRUE(visited.contains(QStringLiteral("Projects")));
    EXPECT_FALSE(visited.contains(QStringLiteral("src")));

    int count = 0;
    // The tree has 13 entries, so a third one is sure to come. The count staying at 3 shows that
    // the visitor is not called again after it answered stop.
    const WalkOutcome stopped = FileWalker().walk(root, [&](const FileEntry &) {
        ++count;
        return count == 3 ? WalkAction::stop : WalkAction::proceed;
    });
    EXPECT_EQ(stopped, WalkOutcome::stopped);
    EXPECT_EQ(count, 3);
}

TEST_F(FileWalkerTest, CancelledWalkStopsWithinOneEntry)
{
    std::stop_source source;
    int count = 0;
    const WalkOutcome outcome = FileWalker().walk(
        root,
        [&](const FileEntry &) {
            // The request comes from inside the fourth call, which itself still answers proceed.
            // The walk has to look at the token before it hands over a fifth entry, or the count
            // below would exceed 4.
            if (++count == 4) {
                source.request_stop();
            }
            return WalkAction::proceed;
        },
        source.get_token());
    EXPECT_EQ(outcome, WalkOutcome::cancelled);
    EXPECT_EQ(count, 4);

    // A stop request cannot be taken back, so the second half needs a new source. This one is
    // stopped before the walk begins, and then not even the root may be handed over.
    source = std::stop_source();
    source.request_stop();
    count = 0;
    // The comma expression counts the call and then yields proceed as the lambda's result.
    EXPECT_EQ(FileWalker().walk(
                  root, [&](const FileEntry &) { return ++count, WalkAction::proceed; }, source.get_token()),
              WalkOutcome::cancelled);
    EXPECT_EQ(count, 0);
}

TEST_F(FileWalkerTest, UnreadableFoldersAreReportedAndPassedOver)
{
    // Permission bits do not stop root, so the refusal is injected.
    FileWalkOptions options;
    // Stands in for the call that opens folders and has to keep the contract of openat(): a
    // descriptor on success, or -1 with errno set. The walker passes the bare name relative to the
    // parent's descriptor, so comparing with "src" is enough to pick out one folder.
    options.openDirectory = [](int directoryFd, const char *name, int flags) {
        if (std::string_view(name) == "src") {
            errno = EACCES;
            return -1;
        }
        return ::openat(directoryFd, name, flags);
    };
    QList<QPair<QString, int>> errors;
    QStringList visited;
    const WalkOutcome outcome = FileWalker(options).walk(
        root,
        [&](const FileEntry &entry) {
            visited.append(entry.name());
            return WalkAction::proceed;
        },
        {},
        [&](const QString &path, int errorNumber) {
            errors.append({path, errorNumber});
        });
    // A folder that cannot be opened below the root goes to the error callback and does not change
    // the outcome.
    EXPECT_EQ(outcome, WalkOutcome::finished);
    EXPECT_EQ(errors, (QList<QPair<QString, int>>{{root + QStringLiteral("/Projects/src"), EACCES}}));
    // The folder is still an entry in its own right, though its contents cannot be listed. Its
    // sibling "empty" has to be seen whichever of the two the listing yields first.
    EXPECT_TRUE(visited.contains(QStringLiteral("src")));
    EXPECT_FALSE(visited.contains(QStringLiteral("main.cpp")));
    EXPECT_TRUE(visited.contains(QStringLiteral("empty")));

    errors.clear();
    const QString missing = root + QStringLiteral("/missing");
    // At the root the same kind of failure does decide the outcome, as there is nothing to walk.
    // The error callback is told as well, with the path as it was given.
    EXPECT_EQ(FileWalker().walk(
                  missing, [](const FileEntry &) { return WalkAction::proceed; }, {},
                  [&](const QString &path, int errorNumber) {
                      errors.append({path, errorNumber});
                  }),
              WalkOutcome::rootUnreadable);
    EXPECT_EQ(errors, (QList<QPair<QString, int>>{{missing, ENOENT}}));
}

TEST_F(FileWalkerTest, LeavesAccessDatesAlone)
{
    // Where ordinary reads leave access dates as they are, the checks below would pass for a
    // walker that takes no care at all, so there is nothing to learn from running them.
    if (!test::plainReadsMoveAccessTimes(root))
        GTEST_SKIP() << test::accessTimesStandStill;
    // Access dates older than the modification dates are exactly what a plain read would refresh.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1'500'000'000);
    const QDateTime newer = QDateTime::fromSecsSinceEpoch(1'600'000'000);
    // The root, folders at two depths and a file, so that both listing a folder and describing a
    // file are covered.
    const QStringList paths{root, root + QStringLiteral("/Projects"), root + QStringLiteral("/Projects/src"),
                            root + QStringLiteral("/notes.txt")};
    for (const QString &path : paths) {
        // The access date comes first, then the modification date, as the last two checks of this
        // test confirm.
        test::SampleHomeBuilder::setDates(path, old, newer);
    }
    FileWalker().walk(root, [](const FileEntry &) { return WalkAction::proceed; });
    // names() reads a folder by a separate entry point, so it is run before the dates are checked
    // too.
    ASSERT_TRUE(FileWalker::names(root + QStringLiteral("/Projects")));
    for (const QString &path : paths) {
        struct stat status;
        // lstat() reads just the inode and does not move the access date it is used to check.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_atim.tv_sec, old.toSecsSinceEpoch()) << path.toStdString();
    }
    const std::optional<FileEntry> notes = FileWalker::entryAt(root + QStringLiteral("/notes.txt"));
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->accessDate(), old);
    EXPECT_EQ(notes->modificationDate(), newer);
}

TEST_F(FileWalkerTest, EntryAtAndNames)
{
    const QString original = root + QStringLiteral("/notes.txt");
    // A hard link gives the same inode a second name, which raises its link count from 1 to 2. The
    // entry still has to carry the path it was asked for and not the other name.
    ASSERT_EQ(::link(QFile::encodeName(original).constData(),
                     QFile::encodeName(root + QStringLiteral("/notes-again.txt")).constData()),
              0);
    const std::optional<FileEntry> linked = FileWalker::entryAt(original);
    ASSERT_TRUE(linked);
    EXPECT_EQ(linked->linkCount, 2u);
    EXPECT_EQ(linked->path(), original);

    const std::optional<FileEntry> link = FileWalker::entryAt(root + QStringLiteral("/big-link"));
    ASSERT_TRUE(link);
    EXPECT_EQ(link->kind, FileKind::symlink);
    // The second argument chooses whether a link at the path is followed: the same path is a
    // symlink without it and a directory with it.
    const std::optional<FileEntry> target = FileWalker::entryAt(root + QStringLiteral("/big-link"), true);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->kind, FileKind::directory);

    // Starts at 0, so the ENOENT found afterwards can have come from nowhere but the call.
    int errorNumber = 0;
    EXPECT_FALSE(FileWalker::entryAt(root + QStringLiteral("/missing"), false, &errorNumber));
    EXPECT_EQ(errorNumber, ENOENT);

    // This folder holds a single entry, so the list can be compared directly without caring about
    // order.
    const std::optional<QStringList> names = FileWalker::names(root + QStringLiteral("/.hidden-folder"));
    ASSERT_TRUE(names);
    EXPECT_EQ(*names, QStringList{QStringLiteral("inner.txt")});
    const std::optional<QStringList> top = FileWalker::names(root);
    ASSERT_TRUE(top);
    EXPECT_TRUE(top->contains(QStringLiteral(".hidden-file")));
    // What cannot be listed gives no value, which keeps it distinct from an empty folder, whose
    // list is merely empty.
    EXPECT_FALSE(FileWalker::names(root + QStringLiteral("/notes.txt")));
    EXPECT_FALSE(FileWalker::names(root + QStringLiteral("/missing")));
}

// Every walk below records what it saw: paths relative to the start, and the errors reported.
struct WalkRecord
{
    QStringList visited;
    QList<QPair<QString, int>> errors;
    WalkOutcome outcome = WalkOutcome::finished;
};

// Serves walks that start outside the fixture's root or need a visitor with a say. Without
// "decide" every entry is answered with proceed.
WalkRecord record(const QString &start, FileWalkOptions options = {},
                  const std::function<WalkAction(const FileEntry &)> &decide = {})
{
    WalkRecord result;
    // A start of "/" already ends in the separator: cutting 1 character turns "/proc" into "proc",
    // while the usual size plus 1 would leave "roc".
    const qsizetype prefix = start.endsWith(QLatin1Char('/')) ? start.size() : start.size() + 1;
    result.outcome = FileWalker(std::move(options))
                         .walk(
                             start,
                             [&](const FileEntry &entry) {
                                 // Noted before "decide" is asked, so an entry whose children are
                                 // skipped is still in the record.
                                 if (entry.depth > 0)
                                     result.visited.append(entry.path().mid(prefix));
                                 return decide ? decide(entry) : WalkAction::proceed;
                             },
                             {},
                             [&](const QString &path, int errorNumber) {
                                 result.errors.append({path, errorNumber});
                             });
    return result;
}

TEST_F(FileWalkerTest, NamesThatAreNotValidTextAreReportedAndPassedOver)
{
    // Decoded with replacement, "old-video\xff.mp4" would read as the name of its neighbour: the same path
    // for two files.
    home.writeRawNamedFile(QStringLiteral("root"), "old-video\xff.mp4", QByteArray(2000, 'o'));
    // These three bytes are the UTF-8 form of U+FFFD, the replacement character. The name is
    // valid, yet reads the same as the name above once its stray byte has been replaced.
    home.writeRawNamedFile(QStringLiteral("root"), "old-video\xef\xbf\xbd.mp4", "new");
    home.makeFolder(QStringLiteral("root/Projects/src"));
    // In UTF-8 the byte E9 opens a three-byte sequence, so a name that ends right after it is
    // invalid. Placed one folder down, it shows that the check is not limited to the root.
    home.writeRawNamedFile(QStringLiteral("root/Projects"), "caf\xe9", {});
    const QString replaced = QStringLiteral("old-video\uFFFD.mp4");

    const WalkRecord walked = record(root);
    // The one hit is the neighbour with the valid name; the two broken names are reported as
    // errors instead.
    EXPECT_EQ(walked.visited.count(replaced), 1);
    EXPECT_EQ(walked.errors.size(), 2);
    for (const auto &[path, errorNumber] : walked.errors)
        EXPECT_EQ(errorNumber, EILSEQ) << path.toStdString();
    EXPECT_EQ(FileWalker::names(root)->count(replaced), 1);

    FileWalkOptions sizing;
    sizing.includeUndecodableNames = true;
    const WalkRecord all = record(root, sizing);
    // With the option on, both files appear under the same text, so paths are no longer unique in
    // such a walk. The two names refused before account for the two additional entries.
    EXPECT_EQ(all.visited.count(replaced), 2);
    EXPECT_EQ(all.visited.size(), walked.visited.size() + 2);
    EXPECT_TRUE(all.errors.isEmpty());
}

TEST_F(FileWalkerTest, AnyDepthIsWalkedWithinTheFolderBudget)
{
    // A binary tree: at every level the second folder comes after the whole first one, so with two
    // descriptors every level above has to be reopened for it.
    const std::function<void(const QString &, int)> grow = [&](const QString &folder, int levels) {
        home.writeFile(folder + QStringLiteral("/leaf.txt"), 1);
        if (levels > 0) {
            grow(folder + QStringLiteral("/a"), levels - 1);
            grow(folder + QStringLiteral("/b"), levels - 1);
        }
    };
    grow(QStringLiteral("tree"), 7);
    const QString tree = home.filePath(QStringLiteral("tree"));

    const WalkRecord unlimited = record(tree);
    FileWalkOptions tight;
    // The longest chain is 8 folders, the start and 7 levels below it, so most of it has to be
    // closed and reopened along the way.
    tight.maximumOpenFolders = 2;
    const WalkRecord budgeted = record(tree, tight);
    // The levels hold 1 + 2 + 4 + ... + 128 = 255 folders, each with one leaf. The start is not
    // recorded, which leaves 254 folders and 255 files.
    EXPECT_EQ(unlimited.visited.size(), 254 + 255); // every folder but the start, and a file in each
    // Compared as lists: after a folder is reopened the walk must go on where it was, with nothing
    // lost, repeated or reordered.
    EXPECT_EQ(budgeted.visited, unlimited.visited);
    EXPECT_TRUE(budgeted.errors.isEmpty());
}

TEST_F(FileWalkerTest, AFolderReplacedWhileClosedForTheBudgetIsReportedAndNotWalked)
{
    // Two equal branches, since the listing may yield either first. Depths are a = 1, one or two =
    // 2, x = 3 and y = 4.
    home.makeFolder(QStringLiteral("tree/a/one/x/y"));
    home.makeFolder(QStringLiteral("tree/a/two/x/y"));
    const QString tree = home.filePath(QStringLiteral("tree"));
    FileWalkOptions tight;
    tight.maximumOpenFolders = 2;
    bool swapped = false;
    const WalkRecord walked = record(tree, tight, [&](const FileEntry &entry) {
        // Deep in the first branch, "a" is no longer held: another folder takes its name.
        if (entry.depth == 4 && !swapped) {
            swapped = true;
            // EXPECT and not ASSERT, because a fatal check returns without a value and this lambda
            // has to return a WalkAction.
            EXPECT_EQ(::rename(QFile::encodeName(tree + QStringLiteral("/a")).constData(),
                               QFile::encodeName(tree + QStringLiteral("/moved")).constData()),
                      0);
            // Writing here makes a new "a" under the old path, with both branch names in it.
            // Whichever branch is still to come, a walker that trusted the name alone would find
            // an impostor.
            home.writeFile(QStringLiteral("tree/a/one/impostor.txt"), 1);
            home.writeFile(QStringLiteral("tree/a/two/impostor.txt"), 1);
        }
        return WalkAction::proceed;
    });
    ASSERT_TRUE(swapped);
    EXPECT_EQ(walked.errors, (QList<QPair<QString, int>>{{tree + QStringLiteral("/a"), ESTALE}}));
    // "a", the first branch and its x and y. The second branch is given up together with the
    // replaced folder.
    EXPECT_EQ(walked.visited.size(), 4);
    EXPECT_FALSE(walked.visited.join(QLatin1Char(' ')).contains(QStringLiteral("impostor")));
}

TEST_F(FileWalkerTest, ATreeDeeperThanTheDescriptorLimitIsWalkedWhole)
{
    test::expectDeepTreeWalkedWithFewDescriptors(home, [](const QString &tree, int depth) {
        int found = 0;
        int errors = 0;
        FileWalker().walk(
            tree,
            [&](const FileEntry &entry) {
                // The comparison adds 1 for a file at the expected depth and 0 otherwise, so
                // exactly one find means the bottom was reached once.
                found += entry.depth == depth && entry.kind == FileKind::file;
                return WalkAction::proceed;
            },
            {}, [&](const QString &, int) { ++errors; });
        return found == 1 && errors == 0;
    });
}

TEST_F(FileWalkerTest, PathsLongerThanTheKernelTakesAreWalkedAndDescribed)
{
    // Each level adds "/dd", 3 bytes, so 1500 levels make 4500 bytes, more than the 4096 that
    // Linux accepts in one path argument. The next check makes sure of it before anything is
    // concluded.
    const test::DeepTree deep(root, 1500, QStringLiteral("dd"));
    const QString file = deep.writeFile(QStringLiteral("bottom.bin"), 10);
    ASSERT_GT(QFile::encodeName(file).size(), 4096);

    const std::optional<FileEntry> entry = FileWalker::entryAt(file);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->logicalSize, 10);
    EXPECT_EQ(entry->path(), file);
    const WalkRecord walked = record(root);
    EXPECT_TRUE(walked.visited.contains(file.mid(root.size() + 1)));
    EXPECT_TRUE(walked.errors.isEmpty());
}

TEST_F(FileWalkerTest, NeverEntersAKernelFileSystem)
{
    struct statfs proc;
    if (::statfs("/proc/sys", &proc) != 0 || proc.f_type != PROC_SUPER_MAGIC)
        GTEST_SKIP() << "no proc file system mounted at /proc";

    // At the root, also when the root is a link to one.
    const WalkRecord self = record(QStringLiteral("/proc/sys"));
    EXPECT_TRUE(self.visited.isEmpty());
    // EXDEV marks a refusal to cross into another kind of file system, not a failed open. The
    // start itself is not in the record, as depth 0 is left out.
    EXPECT_EQ(self.errors, (QList<QPair<QString, int>>{{QStringLiteral("/proc/sys"), EXDEV}}));
    FileWalkOptions follow;
    follow.followRootSymlink = true;
    const QString link = home.makeSymlink(QStringLiteral("Documents"), QStringLiteral("/proc/sys"));
    const WalkRecord linked = record(link, follow);
    EXPECT_TRUE(linked.visited.isEmpty());
    // The error names the link that was passed in, not the place it points to.
    EXPECT_EQ(linked.errors, (QList<QPair<QString, int>>{{link, EXDEV}}));

    // Below the root: where a walk of "/" would cross into /proc.
    const WalkRecord below = record(QStringLiteral("/"), {}, [](const FileEntry &entry) {
        // Entering just the root and what is named "proc" keeps a walk of the whole machine short,
        // and keeps other unreadable folders out of the error list compared below.
        const bool towardsProc = entry.depth == 0 || entry.name() == QLatin1String("proc");
        return towardsProc ? WalkAction::proceed : WalkAction::skipChildren;
    });
    EXPECT_TRUE(below.visited.contains(QStringLiteral("proc")));
    EXPECT_FALSE(below.visited.contains(QStringLiteral("proc/sys")));
    EXPECT_EQ(below.errors, (QList<QPair<QString, int>>{{QStringLiteral("/proc"), EXDEV}}));
}

} // namespace
} // namespace tovrel
