#include "Platform/ParallelFileWalker.h"
#include "Services/Files/DuplicateFileScannerService.h"
#include "Services/Files/UserFolderWalk.h"

#include "support/DeepTree.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

// This suite counts every block made with `new` (std::string and std::vector among them, not Qt's
// containers), so it has its own executable: the live bytes and their peak since the last reset.
namespace {

std::atomic<std::size_t> liveBytes{0};
std::atomic<std::size_t> peakBytes{0};

void *counted(void *block)
{
    if (!block)
        throw std::bad_alloc();
    const std::size_t live = liveBytes.fetch_add(::malloc_usable_size(block)) + ::malloc_usable_size(block);
    std::size_t peak = peakBytes.load();
    while (live > peak && !peakBytes.compare_exchange_weak(peak, live)) {
    }
    return block;
}

void uncounted(void *block) noexcept
{
    if (!block)
        return;
    liveBytes.fetch_sub(::malloc_usable_size(block));
    std::free(block);
}

} // namespace

void *operator new(std::size_t size)
{
    return counted(std::malloc(size == 0 ? 1 : size));
}
void *operator new[](std::size_t size)
{
    return counted(std::malloc(size == 0 ? 1 : size));
}
void operator delete(void *block) noexcept
{
    uncounted(block);
}
void operator delete[](void *block) noexcept
{
    uncounted(block);
}
void operator delete(void *block, std::size_t) noexcept
{
    uncounted(block);
}
void operator delete[](void *block, std::size_t) noexcept
{
    uncounted(block);
}

namespace tovrel {
namespace {

// The most bytes held at once while `work` runs, beyond those held before.
template <typename Work> std::size_t peakDuring(const Work &work)
{
    const std::size_t before = liveBytes;
    peakBytes = before;
    work();
    return peakBytes - before;
}

// The walk keeps each folder by its parent and its own name: a chain of 1,500 folders of 200-byte names
// (paths up to 300 KB) takes well under a megabyte that way, where whole paths would take 226 MB.
TEST(ScanMemoryTest, ADeepTreeTakesRoomInProportionToItsFolders)
{
    const test::TemporaryHome home;
    const QString scanned = home.makeFolder(QStringLiteral("scanned"));
    const test::DeepTree deep(scanned, 1500, QString(200, QLatin1Char('n')));
    const QString bottomFile = deep.writeFile(QStringLiteral("bottom.bin"), 10);

    UserFolderWalk::Found found;
    const std::size_t peak = peakDuring([&] {
        found = UserFolderWalk::walk(home.path(), {scanned}, {[](const FileEntry &) { return true; }}, {});
    });

    EXPECT_EQ(found.outcome, WalkOutcome::finished);
    EXPECT_EQ(found.unreadableCount, 0);
    ASSERT_EQ(found.files.size(), 1U);
    EXPECT_EQ(found.pathOf(found.files.front()), bottomFile);
    EXPECT_LT(peak, std::size_t(16) << 20);
}

// A folder's findings are handed on in walk order and let go as they are: 40 folders of 50 files, each file
// found 20 times over (40,000 findings of 256 bytes), are never held twice while they are gathered.
TEST(ScanMemoryTest, TheWalkHoldsItsFindingsOnceWhileGatheringThem)
{
    struct Finding
    {
        char bytes[256] = {};
    };
    const test::TemporaryHome home;
    for (int folder = 0; folder < 40; ++folder) {
        for (int file = 0; file < 50; ++file)
            home.writeFile(QStringLiteral("tree/%1/%2").arg(folder).arg(file));
    }
    FileWalkOptions options;
    options.maximumThreads = 4;
    options.entriesBeforeHelp = 0;
    ParallelFileWalker::Walked<Finding> walked;
    const std::size_t peak = peakDuring([&] {
        walked = ParallelFileWalker(options).walk<Finding>(
            {home.filePath(QStringLiteral("tree"))},
            [](const FileEntry &entry, ParallelFileWalker::FolderNumber, std::vector<Finding> &findings) {
                if (entry.kind == FileKind::file)
                    findings.insert(findings.end(), 20, Finding());
                return WalkAction::proceed;
            });
    });
    const std::size_t findingBytes = walked.findings.size() * sizeof(Finding);
    ASSERT_EQ(walked.findings.size(), 40'000U);
    EXPECT_LT(peak, findingBytes * 3 / 2);
}

// The duplicate stage reads the walk's own records: beside 3,000 files of as many sizes, it holds far less
// than a copy of their records would take.
TEST(ScanMemoryTest, TheDuplicateStageReadsTheWalksRecordsWhereTheyLie)
{
    const test::TemporaryHome home;
    for (int file = 1; file <= 3000; ++file)
        home.writeFile(QStringLiteral("Documents/%1/file-%2.bin").arg(file % 30).arg(file), file);
    const DuplicateFileScannerService service(home.path());
    const UserFolderWalk::Found walk =
        UserFolderWalk::walk(home.path(), {}, {DuplicateFileScannerService::duplicateReader(0)}, {});
    ASSERT_EQ(walk.files.size(), 3000U);

    const std::size_t peak = peakDuring([&] { EXPECT_TRUE(service.duplicatesFound(walk, 0, {}).isEmpty()); });
    EXPECT_LT(peak, walk.files.size() * sizeof(WalkedFile) / 2);
}

} // namespace
} // namespace tovrel
