/*
 * Describes the screenshot pages of the application, file and junk views as data plus deferred
 * setups. Nothing is built while the list is made: each entry carries a lambda from showing(), and
 * when that runs it creates a PageState over a sample home, lets one prepare function drive the
 * view models into the wanted condition, and returns the properties for the frame QML. Prepare
 * functions give the fakes their answers before starting a scan or a move, since the fakes reply
 * from what was set beforehand. The context's owner is the parent of the PageState, so the state
 * lives as long as that owner.
 */
#include "support/Views/CleanupScreenshots.h"

#include "support/AppRecords.h"
#include "support/FakeAppState.h"
#include "support/FileFindingRecords.h"
#include "support/QueuedEvents.h"
#include "support/Views/IconBundle.h"

#include <QColor>
#include <QFile>

#include <functional>

namespace tovrel::test {

namespace {

using namespace std::chrono_literals;

// The application state of one page, kept while the page is shown; its sample home is its folder.
class PageState : public QObject, public FakeAppState
{
public:
    // The sample home belongs to the FakeAppState base, so it already exists when this body takes
    // its path. The environment is set before makeState() so that whatever the state looks up
    // while being built finds the sample folders.
    explicit PageState(QObject *owner) : QObject(owner)
    {
        // The folder chooser opens in the home folder, and nothing reaches the real one.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral(".local/share"))));
        makeState();
    }
    // The order matters: the view models go first, then the held fakes are released, then the
    // queue is run so that released coroutines end while the fakes, which belong to the base
    // class, still exist.
    ~PageState() override
    {
        state.reset();
        // The coroutines still waiting end now, with their view models gone.
        appScan.finishAll();
        files.staleFiles.finishAll();
        files.moveToTrash.finishAll();
        processQueuedEvents();
    }

    // This reference and the one below point into `state`, so they are good only until the
    // destructor resets it.
    UnusedAppsViewModel &unusedApps() { return *state->unusedAppsViewModel(); }
    LargeFilesViewModel &largeFiles() { return *state->largeFilesViewModel(); }

    // A small file standing in for a finding; the fakes report its size.
    QString file(const QString &relative) const { return home.writeFile(relative, 16); }

    // Applications unused for a while, most with their own icon, one without.
    QList<InstalledAppItem> applications() const
    {
        const QString folder = home.makeFolder(QStringLiteral("Applications"));
        const struct
        {
            // `daysUnused` is empty for an application without a last use date, and a `hue` of -1
            // marks the one written without an icon.
            const char *name;
            qint64 bytes;
            std::optional<qint64> daysUnused;
            int hue;
        } samples[] = {
            {"Sketchpad", 1'240'000'000, std::nullopt, 210},
            {"Atlas Maps", 860'000'000, 400, 150},
            {"Brush Studio", 610'000'000, 200, 280},
            {"Dictaphone", 320'000'000, 95, 20},
            {"Journal of Everyday Things", 180'000'000, 130, 45},
            {"Old Utility", 42'000'000, 900, -1},
        };
        QList<InstalledAppItem> apps;
        for (const auto &sample : samples) {
            const QString name = QString::fromUtf8(sample.name);
            const QString fileName = name + QStringLiteral(".app");
            // The -1 of Old Utility becomes 0 here merely to give a valid colour; the branch below
            // does not use it.
            const QColor from = QColor::fromHsv(std::max(sample.hue, 0), 130, 255);
            // Without an icon, the bundle gets neither a CFBundleIconFile entry nor an .icns file.
            // The others shade from full brightness to about 150 of 255, because darker(170)
            // divides the brightness by 1.7.
            const QString bundle = sample.hue < 0
                                       ? writeIconBundle(folder, fileName, std::nullopt)
                                       : writeSampleAppBundle(folder, fileName, from, from.darker(170));
            InstalledAppItem app = installedApp(
                name, sample.bytes,
                sample.daysUnused ? std::optional(daysAgo(*sample.daysUnused)) : std::nullopt, daysAgo(300));
            // Both become the path of the bundle just written, so the icon can be found on disk
            // and listedApps() can select by the same id the scan reported.
            app.id = bundle;
            app.url = bundle;
            apps.append(app);
        }
        return apps;
    }

    // Writes the files anew in the sample home on each call and returns their findings. Size and
    // age come from the table, not from the disk: Holiday 2019.mov counts as 4.2 GB and 640 days
    // old, though only a tiny file is written.
    QList<StaleFileItem> oldFiles() const
    {
        const struct
        {
            const char *path;
            qint64 bytes;
            qint64 days;
        } samples[] = {
            {"Movies/Holiday 2019.mov", 4'200'000'000, 640},
            {"Downloads/Installer 4.2.dmg", 1'100'000'000, 210},
            {"Downloads/backup-old.zip", 860'000'000, 400},
            {"Documents/Thesis scans.pdf", 420'000'000, 1200},
            {"Downloads/Podcast episode 12.mp3", 160'000'000, 95},
            {"Desktop/render-final.mp4", 2'300'000'000, 130},
            {"Documents/Quarterly report final final v3.docx", 120'000'000, 300},
            {"Downloads/notes", 110'000'000, 100},
        };
        QList<StaleFileItem> files;
        for (const auto &sample : samples) {
            files.append(oldFile(file(QString::fromUtf8(sample.path)), sample.bytes, daysAgo(sample.days)));
        }
        return files;
    }

    // Three groups, the first with three copies and the others with two. duplicateCopies() refers
    // to the group id "c3" and to the path of its second file, so change them together.
    QList<DuplicateFileGroup> duplicates() const
    {
        return {duplicateGroup(QStringLiteral("a1"), 740'000'000,
                               {file(QStringLiteral("Movies/Wedding.mov")),
                                file(QStringLiteral("Downloads/Wedding.mov")),
                                file(QStringLiteral("Desktop/Wedding copy.mov"))}),
                duplicateGroup(QStringLiteral("b2"), 56'000'000,
                               {file(QStringLiteral("Documents/Lease.pdf")),
                                file(QStringLiteral("Downloads/Lease.pdf"))}),
                duplicateGroup(QStringLiteral("c3"), 230'000'000,
                               {file(QStringLiteral("Documents/photos.zip")),
                                file(QStringLiteral("Downloads/photos (1).zip"))})};
    }

    // Five items in four categories: the user caches hold two, which shows a category with more
    // than one entry, and the others hold one each.
    QList<SystemDataItem> systemData() const
    {
        return {systemDataItem(SystemDataCategory::userCaches,
                               file(QStringLiteral("Library/Caches/com.example.browser")), 1'800'000'000),
                systemDataItem(SystemDataCategory::userCaches,
                               file(QStringLiteral("Library/Caches/com.example.music")), 640'000'000),
                systemDataItem(SystemDataCategory::oldInstallers,
                               file(QStringLiteral("Downloads/Setup 2.1.dmg")), 900'000'000),
                systemDataItem(SystemDataCategory::developerCaches,
                               file(QStringLiteral("Library/Caches/Homebrew")), 2'100'000'000),
                systemDataItem(SystemDataCategory::iosBackups,
                               file(QStringLiteral("Library/Application Support/MobileSync/Backup/00008030")),
                               31'000'000'000)};
    }

    // The scans answer at once with these findings.
    void scanned(const QList<InstalledAppItem> &found)
    {
        appScan.reply(found);
        unusedApps().startScanApps(true);
        processQueuedEvents();
    }
    void scannedFolders(const QList<StaleFileItem> &stale, const QList<DuplicateFileGroup> &groups,
                        const QList<SystemDataItem> &items)
    {
        // All three replies must be in place before startScanAll(), which starts the scans
        // together. An empty list is an answer too: the scan ends having found nothing.
        files.staleFiles.reply({.staleFiles = stale});
        files.duplicates.reply(groups);
        files.systemData.reply(items);
        largeFiles().startScanAll();
        processQueuedEvents();
    }
};

QString pageFile(const char *page)
{
    return QStringLiteral("qrc:/Tovrel/") + QString::fromLatin1(page);
}

// A setup that builds the page's state with `prepare` and shows `page`, opening `opens` once shown.
std::function<QVariantMap(const ScreenshotPageContext &)>
showing(const char *page, std::function<void(PageState &)> prepare, const char *opens = "")
{
    // `page` and `opens` are captured as bare pointers and read when the setup runs, long after
    // the calling function has returned, so pass string literals only. `prepare` is copied into
    // the lambda.
    return [page, prepare, opens](const ScreenshotPageContext &context) {
        // Not deleted here: the owner does that as its parent. The `appState` handed to QML is a
        // plain pointer into this object and ends with it.
        auto *held = new PageState(context.owner);
        prepare(*held);
        return QVariantMap{{QStringLiteral("page"), pageFile(page)},
                           {QStringLiteral("appState"), QVariant::fromValue(held->state.get())},
                           {QStringLiteral("opens"), QString::fromLatin1(opens)}};
    };
}

// Holding the fake before the start keeps the scan unanswered, so the page stays in its checking
// state until the PageState destructor releases it.
void checkingApps(PageState &page)
{
    page.appScan.hold();
    page.unusedApps().startScanApps(true);
}

void listedApps(PageState &page)
{
    // The list is kept because its ids, the bundle paths, are needed for the selection after the
    // scan. Selected are Sketchpad and Brush Studio, 1.24 GB and 0.61 GB, so 1.85 GB in total.
    const QList<InstalledAppItem> apps = page.applications();
    page.scanned(apps);
    page.unusedApps().toggleBulkSelection(apps[0].id);
    page.unusedApps().toggleBulkSelection(apps[2].id);
}

// The scan does find applications here, but one was used 2 days ago and the other is protected, so
// the empty page is reached by filtering and not by an empty reply.
void noApps(PageState &page)
{
    page.scanned({installedApp(QStringLiteral("Daily Notes"), 90'000'000, page.daysAgo(2)),
                  protectedApp(installedApp(QStringLiteral("Safari"), 400'000'000))});
}

// The custom folder is added before the scans start, so it is already among the folders when the
// findings arrive.
void oldFiles(PageState &page)
{
    page.largeFiles().addCustomFolder(QUrl::fromLocalFile(page.home.makeFolder(QStringLiteral("Projects"))));
    page.scannedFolders(page.oldFiles(), page.duplicates(), page.systemData());
}

// Folders named to pass for others, for the folder chooser to show as they are.
void disguisedFolders(PageState &page)
{
    // The first name holds a right-to-left override, so "fdp.exe" is drawn backwards and the whole
    // reads "invoiceexe.pdf". The second starts with two zero-width spaces and looks just like the
    // third; the last contains a line break.
    for (const QString &name : {QStringLiteral("invoice\u202Efdp.exe"), QStringLiteral("\u200B\u200Bhidden"),
                                QStringLiteral("hidden"), QStringLiteral("line1\nline2")}) {
        // They are made directly in the sample home because HOME points there and the chooser
        // opens in it.
        page.home.makeFolder(name);
    }
    oldFiles(page);
}

void duplicateCopies(PageState &page)
{
    page.scannedFolders({}, page.duplicates(), {});
    page.largeFiles().setSelectedTab(LargeFilesTab::duplicates);
    // The order counts: the extra copies are selected in bulk first, then the toggle flips one
    // copy of group c3, leaving a selection that differs from the bulk one.
    page.largeFiles().setExtraCopiesSelected(true);
    page.largeFiles().toggleDuplicateCopySelection(
        QStringLiteral("c3"), page.home.filePath(QStringLiteral("Downloads/photos (1).zip")));
}

// Serves both the Files and the Junk prompt. No scan is started; access is denied before the state
// is told to continue, so that it goes on with the denied status.
void withoutAccess(PageState &page)
{
    page.access = FullDiskAccessStatus::denied;
    page.state->continueWithLimitedAccess(false);
    page.finishSystemPart();
}

// The scan comes first so that the error appears over a filled list. The folder offered is the
// sample home itself, unlike the Projects folder inside it that oldFiles() adds.
void refusedFolder(PageState &page)
{
    page.scannedFolders(page.oldFiles(), {}, {});
    page.largeFiles().addCustomFolder(QUrl::fromLocalFile(page.home.path()));
}

void movingOldFiles(PageState &page)
{
    page.scannedFolders(page.oldFiles(), {}, {});
    page.largeFiles().toggleSelectAllFilteredStaleFiles();
    page.largeFiles().prepareTrashReview();
    // The hold must come before the move starts, or the fake would answer at once and the page
    // would leave its moving state. Selection and review come earlier still, because the plan
    // passed on below is made from them.
    page.files.moveToTrash.hold();
    page.largeFiles().startMoveReviewedItemsToTrash(page.largeFiles().trashPlanForQml(), {});
}

void junkFound(PageState &page)
{
    page.scannedFolders({}, {}, page.systemData());
}

// Unlike withoutAccess(), this runs the scans to their end with empty answers, so the page shows a
// finished search without findings.
void noJunk(PageState &page)
{
    page.scannedFolders({}, {}, {});
}

} // namespace

// Returns 22 pages: nine application and file pages in two window sizes make 18, then come the
// disguised folder dialog and three junk pages.
QList<ScreenshotPage> cleanupScreenshotPages()
{
    const QUrl frame = testViewsQml(QStringLiteral("CleanupPage.qml"));
    const struct
    {
        // `name` becomes the screenshot's name, `page` is a path below the QML module's root, and
        // `opens` names the control to open once the page is shown, or is empty.
        const char *name;
        const char *page;
        std::function<void(PageState &)> prepare;
        const char *opens;
    } appsAndFiles[] = {
        {"apps-checking", "UnusedApps/UnusedAppsView.qml", checkingApps, ""},
        {"apps-list", "UnusedApps/UnusedAppsView.qml", listedApps, ""},
        {"apps-empty", "UnusedApps/UnusedAppsView.qml", noApps, ""},
        {"files-old", "LargeFiles/LargeFilesView.qml", oldFiles, "moreFiltersButton"},
        {"files-duplicates", "LargeFiles/LargeFilesView.qml", duplicateCopies, ""},
        {"files-prompt", "LargeFiles/LargeFilesView.qml", withoutAccess, ""},
        {"files-folder-dialog", "LargeFiles/LargeFilesView.qml", oldFiles, "addFolderItem"},
        {"files-folder-error", "LargeFiles/LargeFilesView.qml", refusedFolder, ""},
        {"files-moving", "LargeFiles/LargeFilesView.qml", movingOldFiles, ""},
    };
    QList<ScreenshotPage> pages;
    for (const QSize size : {QSize(1200, 780), QSize(980, 700)}) {
        // Names must differ between sizes: "apps-list" at 1200 wide becomes "apps-list-980x700" at
        // the smaller size. A third size would need a suffix of its own, since any width other
        // than 1200 gets this one.
        const QString suffix = size.width() == 1200 ? QString() : QStringLiteral("-980x700");
        for (const auto &page : appsAndFiles) {
            pages.append({QString::fromLatin1(page.name) + suffix, frame, size,
                          showing(page.page, page.prepare, page.opens), true, 800ms});
        }
    }
    pages.append({QStringLiteral("files-folder-dialog-disguised"), frame, QSize(1200, 780),
                  showing("LargeFiles/LargeFilesView.qml", disguisedFolders, "addFolderItem"), true, 800ms});
    // The Junk page stands in the right-hand column the workspace gives it in a window of 1200 by 780.
    const QSize column(440, 592);
    pages.append({QStringLiteral("junk-findings"), frame, column, showing("Junk/JunkView.qml", junkFound),
                  true, 800ms});
    pages.append({QStringLiteral("junk-prompt"), frame, column, showing("Junk/JunkView.qml", withoutAccess),
                  true, 800ms});
    pages.append(
        {QStringLiteral("junk-empty"), frame, column, showing("Junk/JunkView.qml", noJunk), true, 800ms});
    return pages;
}

} // namespace tovrel::test
