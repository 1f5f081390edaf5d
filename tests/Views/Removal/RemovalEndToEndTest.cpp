/*
 * Runs removal and put back from the workspace controller down to real files in a temporary home.
 * A test publishes findings for files it has written, reviews and confirms them, and the fakes
 * record what the view models asked for. The helpers pass those recorded arguments to the real
 * Trash service and finish the fake call with its answer, so the controller reacts to true
 * results. The fakes have to be put on hold before a confirmation or put back, so that the call
 * waits for that answer. Checks then cover both the disk and the message shown.
 */
#include "Views/Workspace/WorkspaceController.h"

#include "Models/ByteFormatting.h"
#include "Platform/FileIdentityAt.h"
#include "Services/Safety/TrashService.h"
#include "support/AccessTimes.h"
#include "support/AppRecords.h"
#include "support/FileFindingRecords.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryUserHome.h"
#include "support/Views/WorkspaceFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QQuickItem>
#include <QQuickWindow>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::processQueuedEvents;

// A file that is missing or cannot be opened gives an empty array, the same as an empty file.
// Callers compare with exact contents or first require something to be there.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The workspace's removal and put back carried out by the real Trash of a home in a temporary folder:
// the fakes hand what the view models ask for to a TrashService and answer with what it did.
class RemovalEndToEndTest : public test::WorkspaceFixture
{
protected:
    // The temporary home is a member, so it is already in place when the workspace is made.
    void SetUp() override { makeWorkspace(); }

    // Confirms the panel shown and lets the view model's move run through the real Trash.
    void confirmThroughTheTrash()
    {
        ASSERT_TRUE(controller->isShowingRequest());
        // Calls are numbered from zero, so the count before confirming is also the index of the
        // call that confirming may add. This lets a test confirm more than once without answering
        // an old call again.
        const qsizetype fileMoves = files.moveToTrash.calls();
        const qsizetype appMoves = appRemoval.calls();
        controller->confirm(controller->request()->idText(), {});
        // Junk and old files arrive at this fake and applications at the other, so one helper
        // serves all sources by looking at which count grew.
        if (files.moveToTrash.calls() > fileMoves) {
            files.moveToTrash.finish(
                fileMoves, TrashService().moveToTrash(std::get<0>(files.moveToTrash.arguments(fileMoves))));
        }
        if (appRemoval.calls() > appMoves) {
            const auto &[plans, excluded] = appRemoval.arguments(appMoves);
            // The application plans run as they would in use, with the excluded lines left out,
            // and just the final step of moving items is supplied here.
            appRemoval.finish(appMoves, AppRemovalPlan::execute(plans, excluded,
                                                                [](const QList<TrashOperationItem> &items) {
                                                                    return TrashService().moveToTrash(items);
                                                                }));
        }
        // The answer reaches the controller through queued events, so the message and history are
        // up to date only after this.
        processQueuedEvents();
    }

    // Puts back the newest removal through the real Trash; the message it leaves.
    QString putBackNewestThroughTheTrash()
    {
        const qsizetype call = putBack.calls();
        controller->putBackNewest();
        // When there is nothing to put back no call is added, and finishing one that does not
        // exist has to be avoided.
        if (putBack.calls() > call) {
            putBack.finish(call, TrashService().putBack(std::get<0>(putBack.arguments(call))));
        }
        processQueuedEvents();
        // An empty text means that no message is showing.
        return controller->hasToast() ? controller->toast()->text : QString();
    }

    const test::TemporaryUserHome userHome;
};

// Goes through the steps by hand instead of using the helpers, so the single call to each fake and
// the message between them can be checked.
TEST_F(RemovalEndToEndTest, ConfirmedJunkGoesToTheTrashAndPutBackBringsItHome)
{
    const QString cache = userHome.makeFolder(QStringLiteral("Library/Caches/com.example.editor"));
    userHome.writeFile(QStringLiteral("Library/Caches/com.example.editor/cache.db"), 4096);
    // The finding is the folder, not the file in it, so the move takes the folder with its
    // contents.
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
    // The Trash follows the freedesktop.org layout: the items lie in "files", their records in
    // "info".
    EXPECT_TRUE(QFileInfo::exists(userHome.trashFolder() + QStringLiteral("/files/com.example.editor")));
    ASSERT_TRUE(controller->hasToast());
    EXPECT_EQ(controller->toast()->text,
              ByteFormatting::string(qint64{4096}) + QStringLiteral(" moved to Trash"));
    ASSERT_TRUE(controller->toast()->offersPutBack());

    controller->putBack(controller->toast()->idText());
    ASSERT_EQ(putBack.calls(), 1);
    putBack.finish(0, TrashService().putBack(std::get<0>(putBack.arguments(0))));
    processQueuedEvents();

    // Looks for the file inside the folder, which shows that the contents came back and not just
    // an empty folder.
    EXPECT_TRUE(QFileInfo::exists(cache + QStringLiteral("/cache.db")));
    EXPECT_TRUE(QDir(userHome.trashFolder() + QStringLiteral("/files")).isEmpty());
    EXPECT_EQ(controller->toast()->text, "Everything is back where it was");
    // The state must not stay marked as busy once the work is done.
    EXPECT_FALSE(state->isMovingItems());
}

TEST_F(RemovalEndToEndTest, ClearingJunkThenRemovingTheApplicationThatOwnedItThenPuttingBothBack)
{
    files.moveToTrash.hold();
    appRemoval.hold();
    putBack.hold();
    // An application with its leftovers, found (and cached) before Junk clears the cache.
    const QString bundle =
        userHome.writeFile(QStringLiteral("Applications/Editor.app/Contents/MacOS/Editor"), 3000);
    const QString app = userHome.filePath(QStringLiteral("Applications/Editor.app"));
    const QString cache = userHome.makeFolder(QStringLiteral("Library/Caches/com.example.editor"));
    userHome.writeFile(QStringLiteral("Library/Caches/com.example.editor/cache.db"), 4096, 'c');
    const QString preferences =
        userHome.writeFile(QStringLiteral("Library/Preferences/com.example.editor.plist"), 200, 'p');
    InstalledAppItem editor = test::installedApp(QStringLiteral("Editor"), 3000);
    // The sample application is given the path of the bundle written above, so its removal acts on
    // real files.
    editor.id = editor.url = app;
    publishApps({editor},
                {LeftoverItem(LeftoverCategory::caches, cache, std::nullopt, 4096, true),
                 LeftoverItem(LeftoverCategory::preferences, preferences, std::nullopt, 200, true)});
    // Selecting the application fills the cache of leftovers, both of them. Junk then removes one,
    // so this cached list is out of date unless it is brought up to date.
    apps().selectApp(editor);
    ASSERT_EQ(apps().leftoverCache().value(app).size(), 2);

    // Junk's Clear moves the cache.
    publishJunk({test::systemDataItem(SystemDataCategory::userCaches, cache, 4096)});
    controller->review(RemovalRequest::Source::junk);
    confirmThroughTheTrash();
    ASSERT_FALSE(QFileInfo::exists(cache));
    ASSERT_FALSE(controller->toast()->isProblem);

    // The application's removal no longer offers it, and nothing fails.
    controller->review(RemovalRequest::Source::apps);
    // The review of applications opens its card through queued work, so the queue runs before the
    // card is expected.
    processQueuedEvents();
    ASSERT_TRUE(controller->isShowingRequest());
    QStringList offered;
    for (const PlannedTrashPreviewItem &line : controller->request()->items)
        offered << line.path;
    // The bundle comes first, then the leftover that still exists. Offering the cleared cache
    // again would ask the Trash for a path that is gone.
    EXPECT_EQ(offered, (QStringList{app, preferences}));
    confirmThroughTheTrash();
    ASSERT_TRUE(controller->hasToast());
    EXPECT_FALSE(controller->toast()->isProblem) << controller->toast()->text.toStdString();
    // 3000 for the bundle and 200 for the preferences. The 4096 of the cache belong to the earlier
    // removal and are not counted again.
    EXPECT_EQ(controller->toast()->text,
              ByteFormatting::string(qint64{3200}) + QStringLiteral(" moved to Trash"));
    EXPECT_FALSE(QFileInfo::exists(app));
    EXPECT_FALSE(QFileInfo::exists(preferences));
    ASSERT_EQ(controller->history().size(), 2);

    // Both put back, newest first, and everything is where it was.
    EXPECT_EQ(putBackNewestThroughTheTrash(), "Everything is back where it was");
    EXPECT_EQ(putBackNewestThroughTheTrash(), "Everything is back where it was");
    EXPECT_EQ(QFileInfo(bundle).size(), 3000);
    EXPECT_EQ(QFileInfo(preferences).size(), 200);
    EXPECT_EQ(QFileInfo(cache + QStringLiteral("/cache.db")).size(), 4096);
    EXPECT_TRUE(QDir(userHome.trashFolder() + QStringLiteral("/files")).isEmpty());
    EXPECT_FALSE(state->isMovingItems());
}

TEST_F(RemovalEndToEndTest, RemovingFilesAndPuttingThemBackLeavesTheirDatesAsTheyWere)
{
    // Where reading a file leaves its access time alone, the test could not notice a read and
    // would pass whatever happened, so it is skipped.
    if (!test::plainReadsMoveAccessTimes(userHome.path()))
        GTEST_SKIP() << test::accessTimesStandStill;
    // Names that leave the type to the content: a removal must not open them to draw their icons.
    const QStringList names{QStringLiteral("big-old.bin"), QStringLiteral("measurements"),
                            QStringLiteral("archive.dat")};
    // Old access times matter: Linux's common relatime setting updates one on reading when it is
    // more than a day old, so a stray read would show here.
    const QDateTime dated = QDateTime::currentDateTime().addDays(-200);
    QList<StaleFileItem> found;
    QStringList paths;
    for (const QString &name : names) {
        const QString path = userHome.writeFile(QStringLiteral("Downloads/") + name, 4096, 'd');
        test::SampleHomeBuilder::setDates(path, dated, dated.addSecs(-60));
        found << test::oldFile(path, 4096, daysAgo(200));
        paths << path;
    }
    const auto datesOf = [&paths] {
        QList<QDateTime> dates;
        for (const QString &path : paths) {
            // A new QFileInfo each time, because an existing one may answer from values it has
            // cached. Asking for the dates does not open the file, so the check itself changes
            // nothing.
            const QFileInfo info(path);
            dates << info.fileTime(QFile::FileAccessTime) << info.fileTime(QFile::FileModificationTime);
        }
        return dates;
    };
    const QList<QDateTime> before = datesOf();

    // Every file's tile is on screen, so every one flies.
    QQuickWindow window;
    controller->frames()->setSpace(window.contentItem());
    // Declared after the window, so the tiles are destroyed first. The other way round, the
    // window's content item would delete its child tiles and the shared pointers would delete them
    // again.
    QList<std::shared_ptr<QQuickItem>> tiles;
    for (const QString &path : paths) {
        tiles << std::make_shared<QQuickItem>(window.contentItem());
        tiles.last()->setSize({150, 180});
        controller->frames()->record(path, tiles.last().get());
    }
    // Flights are an animation, so motion must be allowed for the tiles to be drawn in the air.
    controller->setReducesMotion(false);
    files.moveToTrash.hold();
    putBack.hold();
    publishOldFiles(found);
    controller->review(RemovalRequest::Source::files);
    confirmThroughTheTrash();
    // One flight for each file shows that the drawing of icons was really exercised before the
    // dates are compared.
    ASSERT_EQ(controller->flights().size(), names.size());
    ASSERT_FALSE(QFileInfo::exists(paths.first()));

    EXPECT_EQ(putBackNewestThroughTheTrash(), "Everything is back where it was");
    EXPECT_EQ(datesOf(), before);
}

TEST_F(RemovalEndToEndTest, FilesChangedSinceTheScanAreLeftInPlaceAndNamed)
{
    const QDateTime dated = QDateTime::currentDateTime().addDays(-200);
    QList<StaleFileItem> found;
    for (const auto &[name, size] :
         {std::pair{QStringLiteral("report.bin"), 4096}, std::pair{QStringLiteral("draft.bin"), 2048},
          std::pair{QStringLiteral("log.bin"), 1024}}) {
        const QString path = userHome.writeFile(QStringLiteral("Downloads/") + name, size, 'd');
        test::SampleHomeBuilder::setDates(path, dated, dated); // so a rewrite now shows in the dates
        found << test::oldFile(path, size, daysAgo(200));
        // Taken after the dates are set, as setting them later would make even the untouched file
        // look changed.
        found.last().identity = fileIdentityAt(path); // as the scan saw it
    }
    publishOldFiles(found);
    // After the scan, one is rewritten in place at its size and one grows.
    QFile draft(userHome.filePath(QStringLiteral("Downloads/draft.bin")));
    // ReadWrite does not cut the file short, so writing one byte at the start keeps it at 2048
    // bytes. The size alone would not give this change away.
    ASSERT_TRUE(draft.open(QIODevice::ReadWrite));
    draft.write("D");
    // Closing writes out what QFile has buffered, so the change is on disk before the removal
    // looks.
    draft.close();
    QFile log(userHome.filePath(QStringLiteral("Downloads/log.bin")));
    ASSERT_TRUE(log.open(QIODevice::Append));
    log.write("more");
    log.close();
    files.moveToTrash.hold();
    putBack.hold();

    controller->review(RemovalRequest::Source::files);
    confirmThroughTheTrash();

    EXPECT_FALSE(QFileInfo::exists(found[0].url));
    // Both changed files keep their new contents: the first with one byte replaced, the second
    // four bytes longer.
    EXPECT_EQ(contents(draft.fileName()), "D" + QByteArray(2047, 'd'));
    EXPECT_EQ(contents(log.fileName()), QByteArray(1024, 'd') + "more");
    ASSERT_TRUE(controller->hasToast());
    // The amount is that of the one file moved, 4096 bytes; the two left in place add nothing and
    // are named with the reason.
    EXPECT_EQ(controller->toast()->text, ByteFormatting::string(qint64{4096}) +
                                             QStringLiteral(" moved to Trash. Not moved: draft, log. Changed "
                                                            "since the scan."));
}

TEST_F(RemovalEndToEndTest, PutBackLeavesAnotherItemNowInTheTrashUnderTheSameName)
{
    const QString notes = userHome.writeFile(QStringLiteral("Downloads/notes.txt"), 300, 'n');
    publishOldFiles({test::oldFile(notes, 300, daysAgo(200))});
    files.moveToTrash.hold();
    putBack.hold();
    controller->review(RemovalRequest::Source::files);
    confirmThroughTheTrash();
    const QString inTrash = userHome.trashFolder() + QStringLiteral("/files/notes.txt");
    const QString info = userHome.trashFolder() + QStringLiteral("/info/notes.txt.trashinfo");
    ASSERT_EQ(contents(inTrash), QByteArray(300, 'n'));

    // The user empties the Trash; another program then trashes a file of the same name.
    ASSERT_TRUE(QDir(userHome.trashFolder()).removeRecursively());
    const QString other = userHome.writeFile(QStringLiteral("Desktop/work/notes.txt"), 5, 'w');
    // The test depends on the second file landing on the very same path. With another name there
    // would be no mix-up to detect.
    ASSERT_EQ(FreedesktopTrash().moveToTrash(other).trashPath, inTrash);
    const QByteArray otherInfo = contents(info);
    // Without this, two unreadable records would compare as equal at the end of the test.
    ASSERT_FALSE(otherInfo.isEmpty());

    EXPECT_EQ(putBackNewestThroughTheTrash(),
              "Not put back: notes. The Trash now holds something else in its place.");
    EXPECT_FALSE(QFileInfo::exists(notes));
    // The newcomer and its record must be untouched: restoring by name alone would bring back the
    // wrong file to the first one's place.
    EXPECT_EQ(contents(inTrash), QByteArray(5, 'w'));
    EXPECT_EQ(contents(info), otherInfo);
}

TEST_F(RemovalEndToEndTest, PutBackSaysWhichItemsLeftTheTrashAndWhichLostTheirRecord)
{
    const QString emptied = userHome.writeFile(QStringLiteral("Downloads/g.txt"), 300, 'g');
    const QString unrecorded = userHome.writeFile(QStringLiteral("Downloads/h.txt"), 300, 'h');
    publishOldFiles(
        {test::oldFile(emptied, 300, daysAgo(200)), test::oldFile(unrecorded, 300, daysAgo(200))});
    files.moveToTrash.hold();
    putBack.hold();
    controller->review(RemovalRequest::Source::files);
    confirmThroughTheTrash();
    const QString trash = userHome.trashFolder();
    // The first item loses both file and record, as when the Trash is emptied. The second loses
    // just its record, which in this layout holds the place it came from.
    ASSERT_TRUE(QFile::remove(trash + QStringLiteral("/files/g.txt")));
    ASSERT_TRUE(QFile::remove(trash + QStringLiteral("/info/g.txt.trashinfo")));
    ASSERT_TRUE(QFile::remove(trash + QStringLiteral("/info/h.txt.trashinfo")));

    // The items failed for different reasons, so the message gives one for each, where the test
    // before could give a single reason after the name.
    EXPECT_EQ(putBackNewestThroughTheTrash(),
              QStringLiteral("Not put back: g.txt \u2014 No longer in the Trash. "
                             "h \u2014 Its Trash record is missing."));
    EXPECT_FALSE(QFileInfo::exists(emptied));
    EXPECT_FALSE(QFileInfo::exists(unrecorded));
    // An item without its record stays in the Trash with its contents whole, and is neither
    // deleted nor put somewhere else.
    EXPECT_EQ(contents(trash + QStringLiteral("/files/h.txt")), QByteArray(300, 'h'));
}

} // namespace
} // namespace tovrel
