#include "Services/Files/UserFolderWalk.h"

#include "support/DeepTree.h"
#include "support/TemporaryHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

// This suite counts every block made with `new` (std::string and std::vector among them), so it has its own
// executable: the live bytes and their peak since the last reset.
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

// The walk keeps each folder by its parent and its own name: a chain of 1,500 folders of 200-byte names
// (paths up to 300 KB) takes well under a megabyte that way, where whole paths would take 226 MB.
TEST(UserFolderWalkMemoryTest, ADeepTreeTakesRoomInProportionToItsFolders)
{
    const test::TemporaryHome home;
    const QString scanned = home.makeFolder(QStringLiteral("scanned"));
    const test::DeepTree deep(scanned, 1500, QString(200, QLatin1Char('n')));
    const QString bottomFile = deep.writeFile(QStringLiteral("bottom.bin"), 10);

    peakBytes = liveBytes.load();
    const std::size_t before = liveBytes;
    const UserFolderWalk::Found found =
        UserFolderWalk::walk(home.path(), {scanned}, {[](const FileEntry &) { return true; }}, {});
    const std::size_t peak = peakBytes - before;

    EXPECT_EQ(found.outcome, WalkOutcome::finished);
    EXPECT_EQ(found.unreadableCount, 0);
    ASSERT_EQ(found.files.size(), 1U);
    EXPECT_EQ(found.pathOf(found.files.front()), bottomFile);
    EXPECT_LT(peak, std::size_t(16) << 20);
}

} // namespace
} // namespace tovrel
