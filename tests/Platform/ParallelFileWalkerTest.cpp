#include "Platform/ParallelFileWalker.h"

#include "support/DeepTree.h"
#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace tovrel {
namespace {

using test::TemporaryHome;

// What a walk saw, in its order: "visit PATH" and "error PATH ERRNO", paths relative to the home folder.
using Record = QStringList;

// Several threads walk even a small tree.
FileWalkOptions shared(FileWalkOptions options)
{
    options.maximumThreads = 4;
    options.entriesBeforeHelp = 0;
    return options;
}

// home/
//   root/notes.txt, .hidden-file, .hidden-folder/inner.txt, Editor.app/Contents/Info.plist,
//        Projects/src/main.cpp, Projects/empty/, Projects/a/b/c/deep.txt, Projects/locked/secret.txt,
//        Music/album-N/track-M.mp3 (six albums of four tracks), a name that is not valid text,
//        big-link -> elsewhere
//   elsewhere/large.bin
class ParallelFileWalkerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home.writeFile(QStringLiteral("root/notes.txt"), 3000);
        home.writeFile(QStringLiteral("root/.hidden-file"), 10);
        home.writeFile(QStringLiteral("root/.hidden-folder/inner.txt"), 10);
        home.writeFile(QStringLiteral("root/Editor.app/Contents/Info.plist"), 100);
        home.writeFile(QStringLiteral("root/Projects/src/main.cpp"), 200);
        home.makeFolder(QStringLiteral("root/Projects/empty"));
        home.writeFile(QStringLiteral("root/Projects/a/b/c/deep.txt"), 5);
        home.writeFile(QStringLiteral("root/Projects/locked/secret.txt"), 5);
        for (int album = 1; album <= 6; ++album) {
            for (int track = 1; track <= 4; ++track)
                home.writeFile(QStringLiteral("root/Music/album-%1/track-%2.mp3").arg(album).arg(track), 50);
        }
        home.writeRawNamedFile(QStringLiteral("root"), "old-video\xff.mp4", "o");
        home.writeFile(QStringLiteral("elsewhere/large.bin"), 1 << 16);
        home.makeSymlink(QStringLiteral("root/big-link"), home.filePath(QStringLiteral("elsewhere")));
        root = home.filePath(QStringLiteral("root"));
    }

    QString relative(const QString &path) const { return path.mid(home.path().size() + 1); }

    static FileWalkOptions refusingLocked(FileWalkOptions options)
    {
        options.openDirectory = [](int folder, const char *name, int flags) {
            if (std::string_view(name) == "locked") {
                errno = EACCES;
                return -1;
            }
            return ::openat(folder, name, flags);
        };
        return options;
    }

    Record serial(const QStringList &roots, const FileWalkOptions &options,
                  const std::function<WalkAction(const FileEntry &)> &decide = {}) const
    {
        Record record;
        for (const QString &start : roots) {
            FileWalker(options).walk(
                start,
                [&](const FileEntry &entry) {
                    record.append(QStringLiteral("visit ") + relative(entry.path()));
                    return decide ? decide(entry) : WalkAction::proceed;
                },
                {},
                [&](const QString &path, int errorNumber) {
                    record.append(QStringLiteral("error %1 %2").arg(relative(path)).arg(errorNumber));
                });
        }
        return record;
    }

    ParallelFileWalker::Walked<QString>
    parallel(const QStringList &roots, const FileWalkOptions &options,
             const std::function<WalkAction(const FileEntry &)> &decide = {}, std::stop_token stop = {}) const
    {
        return ParallelFileWalker(options).walk<QString>(
            roots,
            [&](const FileEntry &entry, ParallelFileWalker::FolderNumber, std::vector<QString> &findings) {
                findings.push_back(QStringLiteral("visit ") + relative(entry.path()));
                return decide ? decide(entry) : WalkAction::proceed;
            },
            std::move(stop),
            [&](const QString &path, int errorNumber, std::vector<QString> &findings) {
                findings.push_back(QStringLiteral("error %1 %2").arg(relative(path)).arg(errorNumber));
            });
    }

    static Record recordOf(const ParallelFileWalker::Walked<QString> &walked)
    {
        return Record(walked.findings.cbegin(), walked.findings.cend());
    }

    TemporaryHome home;
    QString root;
};

TEST_F(ParallelFileWalkerTest, SeesWhatTheSerialWalkSeesInItsOrder)
{
    FileWalkOptions noHidden;
    noHidden.includeHidden = false;
    FileWalkOptions noPackages;
    noPackages.descendIntoPackages = false;
    FileWalkOptions noLinks;
    noLinks.reportSymlinks = false;
    FileWalkOptions followRoot;
    followRoot.followRootSymlink = true;
    FileWalkOptions anyName;
    anyName.includeUndecodableNames = true;
    // Three descriptors leave one thread and none to keep: every folder reopens its holder from the root.
    FileWalkOptions fewDescriptors;
    fewDescriptors.maximumOpenFolders = 3;
    FileWalkOptions someDescriptors;
    someDescriptors.maximumOpenFolders = 8;
    const QString link = root + QStringLiteral("/big-link");
    const QString file = root + QStringLiteral("/notes.txt");
    const QString missing = root + QStringLiteral("/missing");
    const auto skipProjects = [](const FileEntry &entry) {
        return entry.name() == QLatin1String("Projects") ? WalkAction::skipChildren : WalkAction::proceed;
    };

    struct Case
    {
        const char *what;
        QStringList roots;
        FileWalkOptions options;
        std::function<WalkAction(const FileEntry &)> decide;
    };
    const QList<Case> cases{
        {"everything", {root}, {}, {}},
        {"hidden entries left out", {root}, noHidden, {}},
        {"packages not entered", {root}, noPackages, {}},
        {"links left out", {root}, noLinks, {}},
        {"names that are not text taken", {root}, anyName, {}},
        {"a folder skipped by the visitor", {root}, {}, skipProjects},
        {"few descriptors", {root}, fewDescriptors, {}},
        {"some descriptors", {root}, someDescriptors, {}},
        {"several roots: a file, a missing one, a link, one inside another",
         {file, missing, link, root, root + QStringLiteral("/Projects")},
         followRoot,
         {}},
    };
    for (const Case &c : cases) {
        const FileWalkOptions options = refusingLocked(c.options);
        const ParallelFileWalker::Walked<QString> walked = parallel(c.roots, shared(options), c.decide);
        EXPECT_EQ(walked.outcome, WalkOutcome::finished) << c.what;
        EXPECT_EQ(recordOf(walked), serial(c.roots, options, c.decide)) << c.what;
    }
}

TEST_F(ParallelFileWalkerTest, NumbersEachFolderWithItsPathAndRoot)
{
    struct Seen
    {
        QString path;
        std::string name;
        int depth = 0;
        ParallelFileWalker::FolderNumber folder = 0;
    };
    // The second root holds the first, so the same folders are read under both.
    const QStringList roots{root + QStringLiteral("/Projects"), root};
    const ParallelFileWalker::Walked<Seen> walked =
        ParallelFileWalker(shared({}))
            .walk<Seen>(roots, [](const FileEntry &entry, ParallelFileWalker::FolderNumber folder,
                                  std::vector<Seen> &findings) {
                findings.push_back({entry.path(), std::string(entry.nativeName()), entry.depth, folder});
                return WalkAction::proceed;
            });
    ASSERT_EQ(qsizetype(walked.findings.size()), serial(roots, {}).filter(QStringLiteral("visit ")).size());
    int rootNumber = -1;
    std::string path;
    for (const Seen &seen : walked.findings) {
        ASSERT_LT(seen.folder, walked.folders.size());
        const ParallelFileWalker::FolderNumber root = walked.folders.rootOf(seen.folder);
        rootNumber += seen.depth == 0;
        EXPECT_EQ(root, ParallelFileWalker::FolderNumber(rootNumber)) << seen.path.toStdString();
        EXPECT_EQ(walked.folders.pathOf(root, path), QFile::encodeName(roots[rootNumber]).toStdString());
        EXPECT_EQ(seen.depth == 0 ? QString::fromStdString(walked.folders.pathOf(seen.folder, path))
                                  : walked.folders.textPathOf(seen.folder, seen.name),
                  seen.path);
        if (seen.depth > 0) {
            EXPECT_EQ(QString::fromStdString(walked.folders.pathBelowRoot(seen.folder, seen.name)),
                      seen.path.mid(roots[rootNumber].size()));
        }
    }
}

TEST_F(ParallelFileWalkerTest, AStopMidWalkKeepsOnlyWhatTheWalkHadSeenInItsOrder)
{
    const Record whole = serial({root}, {});
    const auto isOrderedPartOfWhole = [&whole](const Record &part) {
        qsizetype next = 0;
        for (const QString &line : part) {
            next = whole.indexOf(line, next);
            if (next < 0)
                return false;
            ++next;
        }
        return true;
    };

    // Cancelled as a folder is opened: nothing in it is seen.
    std::stop_source source;
    FileWalkOptions options = shared({});
    options.openDirectory = [&source](int folder, const char *name, int flags) {
        if (std::string_view(name) == "src")
            source.request_stop();
        return ::openat(folder, name, flags);
    };
    const ParallelFileWalker::Walked<QString> cancelled = parallel({root}, options, {}, source.get_token());
    EXPECT_EQ(cancelled.outcome, WalkOutcome::cancelled);
    EXPECT_TRUE(isOrderedPartOfWhole(recordOf(cancelled))) << recordOf(cancelled).join(", ").toStdString();
    EXPECT_FALSE(recordOf(cancelled).contains(QStringLiteral("visit root/Projects/src/main.cpp")));

    // Stopped by the visitor.
    const ParallelFileWalker::Walked<QString> stopped =
        parallel({root}, shared({}), [](const FileEntry &entry) {
            return entry.name() == QLatin1String("album-3") ? WalkAction::stop : WalkAction::proceed;
        });
    EXPECT_EQ(stopped.outcome, WalkOutcome::stopped);
    EXPECT_TRUE(isOrderedPartOfWhole(recordOf(stopped)));
    EXPECT_FALSE(recordOf(stopped).contains(QStringLiteral("visit root/Music/album-3/track-1.mp3")));

    // Stopped before it began: nothing, not even the root.
    std::stop_source before;
    before.request_stop();
    const ParallelFileWalker::Walked<QString> none = parallel({root}, shared({}), {}, before.get_token());
    EXPECT_EQ(none.outcome, WalkOutcome::cancelled);
    EXPECT_TRUE(none.findings.empty());
}

TEST_F(ParallelFileWalkerTest, ATreeDeeperThanTheDescriptorLimitIsWalkedWhole)
{
    test::expectDeepTreeWalkedWithFewDescriptors(home, [](const QString &tree, int depth) {
        const ParallelFileWalker::Walked<int> walked =
            ParallelFileWalker(shared({}))
                .walk<int>(
                    {tree},
                    [&](const FileEntry &entry, ParallelFileWalker::FolderNumber, std::vector<int> &found) {
                        if (entry.depth == depth && entry.kind == FileKind::file)
                            found.push_back(1);
                        return WalkAction::proceed;
                    },
                    {}, [](const QString &, int, std::vector<int> &found) { found.push_back(-1); });
        return walked.findings.size() == 1 && walked.findings.front() == 1;
    });
}

TEST_F(ParallelFileWalkerTest, PathsLongerThanTheKernelTakesAreWalkedAlsoWhenReopened)
{
    const test::DeepTree deep(root, 1500, QStringLiteral("dd"));
    deep.writeFile(QStringLiteral("bottom.bin"), 10);
    FileWalkOptions fewDescriptors;
    fewDescriptors.maximumOpenFolders = 3;
    for (const FileWalkOptions &options : {FileWalkOptions(), fewDescriptors}) {
        const ParallelFileWalker::Walked<QString> walked = parallel({root}, shared(options));
        EXPECT_EQ(recordOf(walked), serial({root}, options)) << options.maximumOpenFolders;
    }
}

} // namespace
} // namespace tovrel
