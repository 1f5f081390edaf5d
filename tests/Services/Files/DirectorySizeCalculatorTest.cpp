#include "Services/Files/DirectorySizeCalculator.h"

#include "support/TemporaryHome.h"

#include <QFile>
#include <QList>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {
namespace {

qint64 blocksOf(const QString &path)
{
    struct stat status;
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &status), 0) << path.toStdString();
    return qint64(status.st_blocks) * 512;
}

// home/
//   Editor.app: Contents/MacOS/Editor, Contents/.hidden, Contents/Resources/payload
//   only-folders/a/b, only-folders/c
//   large/data.bin (4 MB)  and  link-to-large -> large
//   mixed/ with notes.txt, its hard link notes-again.txt, a link to large, and sub/locked/secret.bin
class DirectorySizeCalculatorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        executable = home.writeFile(QStringLiteral("Editor.app/Contents/MacOS/Editor"), 70'000);
        hidden = home.writeFile(QStringLiteral("Editor.app/Contents/.hidden"), 5'000);
        payload = home.writeFile(QStringLiteral("Editor.app/Contents/Resources/payload"), 300'000);
        home.makeFolder(QStringLiteral("only-folders/a/b"));
        home.makeFolder(QStringLiteral("only-folders/c"));
        large = home.writeFile(QStringLiteral("large/data.bin"), 4'000'000);
        home.makeSymlink(QStringLiteral("link-to-large"), home.filePath(QStringLiteral("large")));
        notes = home.writeFile(QStringLiteral("mixed/notes.txt"), 20'000);
        EXPECT_EQ(
            ::link(QFile::encodeName(notes).constData(),
                   QFile::encodeName(home.filePath(QStringLiteral("mixed/notes-again.txt"))).constData()),
            0);
        home.makeSymlink(QStringLiteral("mixed/large-link"), home.filePath(QStringLiteral("large")));
        secret = home.writeFile(QStringLiteral("mixed/sub/locked/secret.bin"), 90'000);
    }

    test::TemporaryHome home;
    QString executable, hidden, payload, large, notes, secret;
};

TEST_F(DirectorySizeCalculatorTest, MeasuresTheRegularFilesBelowAnItem)
{
    struct Case
    {
        const char *what;
        QString path;
        qint64 expected;
    };
    const QList<Case> cases{
        {"bundle, hidden files included", home.filePath(QStringLiteral("Editor.app")),
         blocksOf(executable) + blocksOf(hidden) + blocksOf(payload)},
        {"one file", large, blocksOf(large)},
        {"folders without files", home.filePath(QStringLiteral("only-folders")), 0},
        {"link to a large folder", home.filePath(QStringLiteral("link-to-large")), 0},
        {"missing item", home.filePath(QStringLiteral("missing")), 0},
        {"hard links count at each place, links inside never", home.filePath(QStringLiteral("mixed")),
         2 * blocksOf(notes) + blocksOf(secret)},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(DirectorySizeCalculator::allocatedSize(testCase.path), testCase.expected) << testCase.what;
    }
    EXPECT_GT(blocksOf(large), 3'000'000) << "the fixture's large file should occupy disk";
}

TEST_F(DirectorySizeCalculatorTest, UnreadableSubfolderLeavesTheRest)
{
    // Root reads every folder whatever its permissions, so the refusal is injected.
    const DirectoryOpener refuseLocked = [](int directoryFd, const char *name, int flags) {
        if (std::string_view(name) == "locked") {
            errno = EACCES;
            return -1;
        }
        return ::openat(directoryFd, name, flags);
    };
    EXPECT_EQ(
        DirectorySizeCalculator::allocatedSize(home.filePath(QStringLiteral("mixed")), {}, refuseLocked),
        2 * blocksOf(notes));
}

TEST_F(DirectorySizeCalculatorTest, CancelledWalkAnswersWhatItCounted)
{
    // Three folders of one equal file each; the walk is cancelled as the second folder is opened, so exactly
    // one file has been counted, whichever folder the directory lists first.
    QString one;
    for (const char *folder : {"parts/one", "parts/two", "parts/three"}) {
        one = home.writeFile(QString::fromLatin1(folder) + QStringLiteral("/part.bin"), 100'000);
    }
    std::stop_source source;
    int opened = 0;
    const DirectoryOpener cancelOnSecondFolder = [&](int directoryFd, const char *name, int flags) {
        // The root is opened by its whole path, the folders below it by name.
        if (std::string_view(name).find('/') == std::string_view::npos && ++opened == 2) {
            source.request_stop();
        }
        return ::openat(directoryFd, name, flags);
    };
    EXPECT_EQ(DirectorySizeCalculator::allocatedSize(home.filePath(QStringLiteral("parts")),
                                                     source.get_token(), cancelOnSecondFolder),
              blocksOf(one));
}

TEST(DirectorySizeCalculatorFileSizeTest, PrefersTheAllocatedSize)
{
    struct Case
    {
        std::optional<qint64> allocated;
        qint64 logical;
        qint64 expected;
    };
    const QList<Case> cases{
        {4096, 100, 4096},
        {0, 10'000'000, 0}, // a sparse file occupies nothing
        {std::nullopt, 1234, 1234},
    };
    for (const Case &testCase : cases) {
        FileEntry entry;
        entry.kind = FileKind::file;
        entry.allocatedSize = testCase.allocated;
        entry.logicalSize = testCase.logical;
        EXPECT_EQ(DirectorySizeCalculator::fileSize(entry), testCase.expected) << testCase.logical;
    }
}

} // namespace
} // namespace tovrel
