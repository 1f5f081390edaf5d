/*
 * Builds screenshot pages that open the workspace over a faked application state and drive it to
 * one moment of a removal. A page's setup makes a RemovalPageState, hands its state to the root
 * view and queues the page's step. Once the event loop runs, the step looks up the shown
 * WorkspaceController and works it through review, confirm, dismiss or put back. The fakes must be
 * told to answer or to hold before the controller call that uses them, and queued events are then
 * processed so that waiting coroutines go on and the panel or message is there for the picture.
 */
#include "support/Views/RemovalScreenshots.h"

#include "ViewModels/Gadgets/TrashedItemGadget.h"
#include "Views/Removal/ConfirmRemovalModel.h"
#include "Views/Workspace/WorkspaceController.h"
#include "support/AppRecords.h"
#include "support/FakeAppState.h"
#include "support/FileFindingRecords.h"
#include "support/LaunchAgentRecords.h"
#include "support/QueuedEvents.h"
#include "support/Views/ObjectSearch.h"

#include <QEasingCurve>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <functional>

namespace tovrel::test {

namespace {

using namespace std::chrono_literals;
using Source = RemovalRequest::Source;

// The application state of one page over a sample home, kept while the page is shown, with old files,
// junk and applications found and selected.
class RemovalPageState : public QObject, public FakeAppState
{
public:
    explicit RemovalPageState(QObject *owner) : QObject(owner)
    {
        // Nothing reaches the real home or Trash.
        qputenv("HOME", QFile::encodeName(home.path()));
        // The desktop Trash lies below this folder, so it moves into the sample home too; moved()
        // answers paths in the same place.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
        makeState();
        state->startOnAppear();
        finishSystemPart();
        // removeOldFiles() needs at least three lines in its request. With these four selected it
        // moves three, or moves one and reports three failures.
        publishOldFiles({oldFile(path("Downloads/holiday-2019.mov"), 2'400'000'000, daysAgo(300)),
                         oldFile(path("Downloads/Installer 4.2.dmg"), 810'000'000, daysAgo(120)),
                         oldFile(path("Documents/Quarterly Report.pdf"), 4'200'000, daysAgo(200)),
                         oldFile(path("Desktop/scan-0042.tiff"), 96'000'000, daysAgo(150))});
        publishApps({installedApp(QStringLiteral("Sketchpad"), 1'240'000'000, daysAgo(200)),
                     installedApp(QStringLiteral("Atlas Maps"), 640'000'000, daysAgo(420))});
    }

    ~RemovalPageState() override
    {
        // The state goes first, so that a call finished below finds no view model left to update.
        state.reset();
        // The coroutines still waiting end now, with their view models gone.
        leftovers.finishAll();
        // The confirm-moving page leaves its move held, so that call is still waiting here.
        files.moveToTrash.finishAll();
        putBack.finishAll();
        // Runs the resumed coroutines now, while the fakes they came from still exist; the base
        // class that holds them is destroyed only after this body.
        processQueuedEvents();
    }

    // Decoded as UTF-8, because the disguised names hold characters beyond Latin-1.
    QString path(const char *relative) const { return home.filePath(QString::fromUtf8(relative)); }

    // Old files whose names hold characters that would hide, break or reorder text, beside names that
    // must read as they are.
    void publishDisguisedNames()
    {
        // U+202E turns the text after it around, so the first name would read as "invoiceexe.pdf"
        // if shown raw. The zero-width spaces would make the second look just like the third, and
        // the newline and tab would break a line. The Arabic and accented names are the ones that
        // must stay unchanged.
        publishOldFiles(
            {oldFile(path("Downloads/invoice\u202Efdp.exe"), 12'000'000, daysAgo(200)),
             oldFile(path("Downloads/\u200B\u200Bhidden.pdf"), 3'000'000, daysAgo(200)),
             oldFile(path("Downloads/hidden.pdf"), 3'000'000, daysAgo(200)),
             oldFile(path("Downloads/line1\nline2.pdf"), 2'000'000, daysAgo(200)),
             oldFile(path("Downloads/tab\there.pdf"), 1'000'000, daysAgo(200)),
             oldFile(path("Documents/\u062A\u0642\u0631\u064A\u0631 2024.pdf"), 900'000, daysAgo(200)),
             oldFile(path("Documents/Caf\u00E9 M\u00FCller.txt"), 800'000, daysAgo(200))});
    }

    LargeFilesViewModel &largeFiles() { return *state->largeFilesViewModel(); }

    // The sample junk on its tab, with a device backup selected when asked.
    void selectJunk(bool withBackup)
    {
        publishJunk(
            {systemDataItem(SystemDataCategory::userCaches, path("Library/Caches/com.example.sketchpad"),
                            950'000'000),
             systemDataItem(SystemDataCategory::xcodeDerivedData,
                            path("Library/Developer/Xcode/DerivedData/Atlas-fjdkslei"), 3'100'000'000),
             systemDataItem(SystemDataCategory::iosBackups,
                            path("Library/Application Support/MobileSync/Backup/00008030-001A"),
                            38'000'000'000)});
        // The call toggles, so it selects the backup only because publishJunk() leaves that
        // category unselected. The backup's 38 GB then dwarf the other 4.05 GB.
        if (withBackup) {
            largeFiles().toggleSelectAllInCategory(SystemDataCategory::iosBackups);
        }
    }

    // What the Trash answers for the lines moved: each moved and restorable, at its size.
    TrashOperationResult moved(const QList<PlannedTrashPreviewItem> &lines) const
    {
        // Builds an answer without failures; a caller that wants some appends them. Lines of 2.4
        // GB and 810 MB, for example, give two restorable items and 3.21 GB freed.
        TrashOperationResult result;
        for (const PlannedTrashPreviewItem &item : lines) {
            result.trashedURLs << item.path;
            result.restorable << TrashedItem{item.path, path(".local/share/Trash/files/") + item.displayName};
            result.freedBytes += item.sizeBytes;
        }
        return result;
    }
};

using Step = std::function<void(RemovalPageState &, WorkspaceController &)>;

// Takes the first Quick window whose content holds an object of that name, so only one page with a
// workspace should be open at a time. Null when no such window is up yet or the object found is of
// another type.
WorkspaceController *shownWorkspace()
{
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (auto *quick = qobject_cast<QQuickWindow *>(window)) {
            if (QObject *controller =
                    findObject(quick->contentItem(), QStringLiteral("workspaceController"))) {
                return qobject_cast<WorkspaceController *>(controller);
            }
        }
    }
    return nullptr;
}

// The model of the confirmation panel shown.
ConfirmRemovalModel *panelModel(WorkspaceController &controller)
{
    // Relies on the controller being a child of the workspace item, whose "panel" property holds
    // the panel. Each missing link gives null, so callers test the answer before they use it.
    auto *workspace = qobject_cast<QQuickItem *>(controller.parent());
    auto *panel = workspace ? workspace->property("panel").value<QQuickItem *>() : nullptr;
    return panel ? panel->findChild<ConfirmRemovalModel *>() : nullptr;
}

void reviewOldFiles(RemovalPageState &page, WorkspaceController &controller)
{
    // The tab is set before the review, so the review opens with the stale files as the chosen
    // tab.
    page.largeFiles().setSelectedTab(LargeFilesTab::staleFiles);
    controller.review(Source::files);
}

void reviewJunk(RemovalPageState &page, WorkspaceController &controller, bool withBackup = false)
{
    page.selectJunk(withBackup);
    controller.review(Source::junk);
}

void reviewApps(RemovalPageState &page, WorkspaceController &controller)
{
    // Held before the review starts the lookups, so that each can be answered by the application
    // it asks about. A single prepared reply would give both applications the same leftovers.
    page.leftovers.hold();
    controller.review(Source::apps);
    // Each application's own leftovers.
    for (qsizetype call = 0; call < page.leftovers.calls(); ++call) {
        // The name comes from the call's own arguments, so the order of the lookups does not
        // matter. Sketchpad gets "Library/Caches/com.example.Sketchpad" at 180 MB and its support
        // folder at 42 MB, 222 MB together.
        const QString name = std::get<0>(page.leftovers.arguments(call)).name;
        page.leftovers.finish(call, {LeftoverItem(LeftoverCategory::caches,
                                                  page.home.filePath("Library/Caches/com.example." + name),
                                                  std::nullopt, 180'000'000, true),
                                     LeftoverItem(LeftoverCategory::applicationSupport,
                                                  page.home.filePath("Library/Application Support/" + name),
                                                  std::nullopt, 42'000'000, true)});
    }
    processQueuedEvents();
}

// Old files moved: three, or with failures the first and a problem for the rest.
void removeOldFiles(RemovalPageState &page, WorkspaceController &controller, bool withProblems)
{
    reviewOldFiles(page, controller);
    // Copied before confirm(), as the lines are needed to build the answer whatever then becomes
    // of the request. first() must not be asked for more lines than there are.
    const QList<PlannedTrashPreviewItem> lines = controller.request()->items;
    TrashOperationResult result = page.moved(lines.first(withProblems ? 1 : 3));
    if (withProblems) {
        for (const PlannedTrashPreviewItem &item : lines.mid(1)) {
            result.failures << TrashOperationFailure{
                item.path,
                QStringLiteral("The operation couldn’t be completed because you don’t have permission "
                               "to change it.")};
        }
    }
    // The answer has to be in place before confirm() starts the move. The id passed on is that of
    // the request now under review.
    page.files.moveToTrash.reply(result);
    controller.confirm(controller.request()->idText(), {});
    processQueuedEvents();
}

// Flies the old files from their tiles and holds each icon where it is 0.35 s into its flight.
void flyHalfway(RemovalPageState &page, WorkspaceController &controller)
{
    removeOldFiles(page, controller, false);
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment({0.5, 0}, {0.3, 1}, {1, 1});
    // 0.35 s of a 0.7 s flight is half its time, but the curve is past its middle there: it gives
    // about 0.67, so the icons are held roughly two thirds along.
    const double progress = curve.valueForProgress(0.35 / 0.7);
    // The flight views lie in the workspace itself.
    for (QQuickItem *item : qobject_cast<QQuickItem *>(controller.parent())->childItems()) {
        // Only flight views have this property; for other children the value is invalid and they
        // are left alone. It is turned off before `progress` is set, so that the flight does not
        // overwrite the held value.
        if (item->property("flies").isValid()) {
            item->setProperty("flies", false);
            item->setProperty("progress", progress);
        }
    }
}

// Speed's startup topic with three helpers left and the message of a fourth just removed.
void removeStartupHelper(RemovalPageState &page, WorkspaceController &controller)
{
    QList<LaunchAgentItem> helpers;
    for (const char *label : {"com.sketchpad.updater", "org.backup.scheduler", "io.notes.sync"}) {
        LaunchAgentItem helper = userLaunchAgent(label);
        helper.runAtLoad = true;
        helpers << helper;
    }
    // The reply comes before the refresh that asks for it, and the events after it bring the three
    // helpers into the list before the topic is shown.
    page.diagnostics.agents.reply(helpers);
    page.state->diagnosticsViewModel()->refreshLaunchAgents();
    processQueuedEvents();
    controller.setSpeedTopic(SpeedTopic::startup);
    // No removal runs here: the controller is told of one directly, with the original path and the
    // path in the Trash. The licensing helper is not among the three listed, so list and message
    // agree.
    controller.startupHelperRemoved(QStringLiteral("Licensing Helper"),
                                    QVariant::fromValue(TrashedItemGadget(
                                        {page.path("Library/LaunchAgents/com.vendor.licensing.plist"),
                                         page.path(".local/share/Trash/files/com.vendor.licensing.plist")})));
}

// Motion is reduced unless a page asks otherwise, so the picture does not catch a panel or message
// on its way in.
ScreenshotPage removalPage(const char *name, QSize size, NavigationSection section, Step step,
                           bool reducesMotion = true, std::chrono::milliseconds settleTime = 1200ms,
                           std::chrono::milliseconds restTime = 0ms)
{
    return {QString::fromLatin1(name),
            QUrl(QStringLiteral("qrc:/Tovrel/Workspace/ContentView.qml")),
            size,
            [section, step](const ScreenshotPageContext &context) {
                // Owned by the context's owner, so the state outlives this call. The page is also
                // the timer's context object: if it is destroyed first, the step never runs.
                auto *page = new RemovalPageState(context.owner);
                page->state->navigate(section);
                // Once the window is up and its workspace made.
                QTimer::singleShot(0, page, [page, step] {
                    // Without a workspace the step is skipped silently, and the picture shows the
                    // plain section.
                    if (WorkspaceController *controller = shownWorkspace()) {
                        step(*page, *controller);
                    }
                });
                // Returned before the step runs, as the root view needs the state to be created at
                // all.
                return QVariantMap{{QStringLiteral("appState"), QVariant::fromValue(page->state.get())}};
            },
            reducesMotion,
            settleTime,
            restTime};
}

} // namespace

QList<ScreenshotPage> removalScreenshotPages()
{
    const QSize standard(1200, 780);
    const QSize smallest(980, 700);
    const auto files = NavigationSection::largeFiles;
    const auto junk = NavigationSection::junk;
    const auto apps = NavigationSection::unusedApps;
    const Step confirmApps = reviewApps;
    const Step confirmFilesHidden = [](RemovalPageState &page, WorkspaceController &controller) {
        reviewOldFiles(page, controller);
        if (ConfirmRemovalModel *model = panelModel(controller)) {
            model->setShowsFiles(false);
        }
    };
    // Each row is toggled exactly once, so rows that start selected end up unselected and the
    // panel has nothing left to move.
    const Step confirmNothing = [](RemovalPageState &page, WorkspaceController &controller) {
        reviewJunk(page, controller);
        if (ConfirmRemovalModel *model = panelModel(controller)) {
            for (int row = 0; row < model->rowCount(); ++row) {
                model->toggle(row);
            }
        }
    };
    const Step confirmMoving = [](RemovalPageState &page, WorkspaceController &controller) {
        reviewJunk(page, controller);
        // Held before confirm(), so the move never finishes and the panel stays in its moving
        // state until the page's destructor releases the call.
        page.files.moveToTrash.hold();
        controller.confirm(controller.request()->idText(), {});
    };
    const Step confirmBackup = [](RemovalPageState &page, WorkspaceController &controller) {
        reviewJunk(page, controller, true);
    };
    const Step messageSuccess = [](RemovalPageState &page, WorkspaceController &controller) {
        removeOldFiles(page, controller, false);
    };
    const Step messageProblem = [](RemovalPageState &page, WorkspaceController &controller) {
        removeOldFiles(page, controller, true);
    };
    const Step putBackLone = [](RemovalPageState &page, WorkspaceController &controller) {
        removeOldFiles(page, controller, false);
        // Needs the message that removeOldFiles() has just brought up, as its id is read from
        // toast(). With the message gone, "Put back" stands alone.
        controller.dismiss(controller.toast()->idText());
    };
    const Step putBackDone = [](RemovalPageState &page, WorkspaceController &controller) {
        removeOldFiles(page, controller, false);
        // Undoes the move made just above. The events processed next let the put back finish, so
        // its own message is shown.
        controller.putBackNewest();
        processQueuedEvents();
    };
    const Step confirmDisguisedNames = [](RemovalPageState &page, WorkspaceController &controller) {
        // Published before the review, so that the request is made from these names and not from
        // the constructor's four files.
        page.publishDisguisedNames();
        reviewOldFiles(page, controller);
    };
    const Step messageDisguisedNames = [](RemovalPageState &page, WorkspaceController &controller) {
        page.publishDisguisedNames();
        // With problems on, the first line counts as moved and the others become failures, so the
        // disguised names pass through the failure report too.
        removeOldFiles(page, controller, true);
    };
    return {
        removalPage("confirm-apps", standard, apps, confirmApps),
        removalPage("confirm-apps-980x700", smallest, apps, confirmApps),
        removalPage("confirm-apps-1200x820", QSize(1200, 820), apps, confirmApps),
        removalPage("confirm-files", standard, files, confirmFilesHidden),
        removalPage("confirm-nothing", standard, junk, confirmNothing),
        removalPage("confirm-moving", standard, junk, confirmMoving),
        removalPage("confirm-backup", standard, junk, confirmBackup),
        removalPage("confirm-backup-980x700", smallest, junk, confirmBackup),
        removalPage("message-success", standard, files, messageSuccess),
        removalPage("message-problem", standard, files, messageProblem),
        removalPage("message-problem-980x700", smallest, files, messageProblem),
        removalPage("confirm-disguised-names", standard, files, confirmDisguisedNames),
        removalPage("message-disguised-names", standard, files, messageDisguisedNames),
        removalPage("put-back-lone", standard, files, putBackLone),
        removalPage("speed-startup-980x700-message", smallest, NavigationSection::diagnostics,
                    removeStartupHelper),
        removalPage("put-back-done", standard, files, putBackDone),
        // Motion on, so the icons fly; the picture is taken before they land.
        // Taken 0.3 s in; with the flights held, the rest has come to rest by 1.2 s.
        removalPage("flight-halfway", standard, files, flyHalfway, false, 300ms, 1200ms),
        removalPage("flight-halfway-980x700", smallest, files, flyHalfway, false, 300ms, 1200ms),
    };
}

} // namespace tovrel::test
