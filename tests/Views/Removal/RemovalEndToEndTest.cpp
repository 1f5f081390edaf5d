#include "Views/WorkspaceController.h"

#include "Models/ByteFormatting.h"
#include "Services/Safety/TrashService.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/TemporaryUserHome.h"
#include "support/Views/WorkspaceFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::processQueuedEvents;

// The workspace's removal and put back carried out by the real Trash of a home in a temporary folder:
// the fakes hand what the view models ask for to a TrashService and answer with what it did.
class RemovalEndToEndTest : public test::WorkspaceFixture
{
protected:
    void SetUp() override { makeWorkspace(); }

    const test::TemporaryUserHome userHome;
};

TEST_F(RemovalEndToEndTest, ConfirmedJunkGoesToTheTrashAndPutBackBringsItHome)
{
    const QString cache = userHome.makeFolder(QStringLiteral("Library/Caches/com.example.editor"));
    userHome.writeFile(QStringLiteral("Library/Caches/com.example.editor/cache.db"), 4096);
    publishJunk({test::systemDataItem(SystemDataCategory::userCaches, cache, 4096)});
    files.moveToTrash.hold();
    putBack.hold();

    controller->review(RemovalRequest::Source::junk);
    ASSERT_TRUE(controller->isShowingRequest());
    controller->confirm(controller->request()->idText(), {});
    ASSERT_EQ(files.moveToTrash.calls(), 1);
    files.moveToTrash.finish(0, TrashService().moveToTrash(std::get<0>(files.moveToTrash.arguments(0))));
    processQueuedEvents();

    EXPECT_FALSE(QFileInfo::exists(cache));
    EXPECT_TRUE(QFileInfo::exists(userHome.trashFolder() + QStringLiteral("/files/com.example.editor")));
    ASSERT_TRUE(controller->hasToast());
    EXPECT_EQ(controller->toast()->text,
              ByteFormatting::string(qint64{4096}) + QStringLiteral(" moved to Trash"));
    ASSERT_TRUE(controller->toast()->offersPutBack());

    controller->putBack(controller->toast()->idText());
    ASSERT_EQ(putBack.calls(), 1);
    putBack.finish(0, TrashService().putBack(std::get<0>(putBack.arguments(0))));
    processQueuedEvents();

    EXPECT_TRUE(QFileInfo::exists(cache + QStringLiteral("/cache.db")));
    EXPECT_TRUE(QDir(userHome.trashFolder() + QStringLiteral("/files")).isEmpty());
    EXPECT_EQ(controller->toast()->text, "Everything is back where it was");
    EXPECT_FALSE(state->isMovingItems());
}

} // namespace
} // namespace tovrel
