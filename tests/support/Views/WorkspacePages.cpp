#include "support/Views/WorkspacePages.h"

#include "support/AppRecords.h"
#include "support/FakeAppState.h"
#include "support/FileFindingRecords.h"
#include "support/QueuedEvents.h"
#include "support/Views/IconBundle.h"

namespace tovrel::test {

namespace {

using namespace std::chrono_literals;

// A sample machine and what a full scan finds in a sample home, from fakes that answer at once; the
// state lives as long as the page's owner.
FakeAppState &sampleState(const ScreenshotPageContext &context,
                          FullDiskAccessStatus access = FullDiskAccessStatus::granted,
                          bool findsAnything = true)
{
    auto *fake = new FakeAppState;
    QObject::connect(context.owner, &QObject::destroyed, [fake] { delete fake; });
    fake->access = access;
    // Without access the user has gone on without it.
    fake->stored->insert(QString(AppState::continuesWithoutFullDiskAccessKey),
                         access != FullDiskAccessStatus::granted);
    const DiskSpaceInfo disk{.totalBytes = 494'384'795'648,
                             .availableImportantBytes = 123'456'000'000,
                             .strictlyFreeBytes = 98'000'000'000,
                             .usedBytes = 370'928'795'648};
    CPUMetrics cpu = CPUMetrics::empty();
    cpu.userPercent = 28;
    cpu.systemPercent = 9;
    // The overview takes the figures of every diagnostics sample too.
    for (FakeSystemMetrics *metrics : {&fake->overviewMetrics, &fake->diagnostics.metrics}) {
        metrics->disk.reply(disk);
        metrics->cpu.reply(cpu);
    }
    if (findsAnything) {
        const QString home = fake->home.path();
        // Real bundles in the sample home, so the tiles show their icons.
        const QString applications = fake->home.makeFolder(QStringLiteral("Applications"));
        const auto app = [&](const QString &name, qint64 bytes, int daysUnused, int hue) {
            InstalledAppItem item = installedApp(name, bytes, fake->daysAgo(daysUnused));
            const QColor from = QColor::fromHsv(hue, 130, 255);
            item.id =
                writeSampleAppBundle(applications, name + QStringLiteral(".app"), from, from.darker(170));
            item.url = item.id;
            return item;
        };
        fake->appScan.reply({app(QStringLiteral("Sketchpad"), 1'240'000'000, 200, 210),
                             app(QStringLiteral("Atlas Maps"), 640'000'000, 420, 150),
                             app(QStringLiteral("Canvas"), 310'000'000, 12, 280)});
        fake->files.staleFiles.reply(
            {.staleFiles = {oldFile(home + QStringLiteral("/Downloads/holiday-2019.mov"), 2'400'000'000,
                                    fake->daysAgo(300)),
                            oldFile(home + QStringLiteral("/Downloads/Installer 4.2.dmg"), 810'000'000,
                                    fake->daysAgo(120))}});
        fake->files.systemData.reply(
            {systemDataItem(SystemDataCategory::userCaches,
                            home + QStringLiteral("/Library/Caches/com.example.sketchpad"), 950'000'000),
             systemDataItem(SystemDataCategory::xcodeDerivedData,
                            home + QStringLiteral("/Library/Developer/Xcode/DerivedData/Atlas"),
                            3'100'000'000)});
    }
    fake->makeState();
    return *fake;
}

// The state started as on the window's first showing, its first full scan over.
QVariantMap scanned(FakeAppState &fake, NavigationSection section = NavigationSection::overview)
{
    fake.state->startOnAppear();
    fake.finishSystemPart();
    fake.state->navigate(section);
    return {{QStringLiteral("appState"), QVariant::fromValue(fake.state.get())}};
}

QVariantMap homeResult(const ScreenshotPageContext &context)
{
    // Without access, after "Scan without it": the folders were scanned and can be included.
    FakeAppState &fake = sampleState(context, FullDiskAccessStatus::denied);
    fake.state->startOnAppear();
    fake.state->startFullScan(true);
    fake.finishSystemPart();
    return {{QStringLiteral("appState"), QVariant::fromValue(fake.state.get())}};
}

QVariantMap homeReady(const ScreenshotPageContext &context)
{
    // The folder scans have reported, the application scan never did: it was stopped before it could.
    FakeAppState &fake = sampleState(context);
    fake.appScan.hold();
    fake.state->startOnAppear();
    processQueuedEvents();
    fake.state->stopAll();
    fake.appScan.finish(0, {});
    processQueuedEvents();
    return {{QStringLiteral("appState"), QVariant::fromValue(fake.state.get())}};
}

QVariantMap homeScanning(const ScreenshotPageContext &context)
{
    // A second full scan: the old files are found again, System Data and the applications are still
    // being looked at.
    FakeAppState &fake = sampleState(context);
    QVariantMap properties = scanned(fake);
    fake.appScan.hold();
    fake.files.systemData.hold();
    fake.state->startFullScan(false);
    processQueuedEvents();
    return properties;
}

QVariantMap homeClean(const ScreenshotPageContext &context)
{
    return scanned(sampleState(context, FullDiskAccessStatus::granted, false));
}

// Files with more old files than the window shows at once.
QVariantMap manyOldFiles(const ScreenshotPageContext &context)
{
    FakeAppState &fake = sampleState(context);
    const QString downloads = fake.home.path() + QStringLiteral("/Downloads/");
    QList<StaleFileItem> files;
    const char *const names[] = {"holiday-2019.mov",
                                 "Lecture 3 recording.mp4",
                                 "archive.zip",
                                 "Installer 4.2.dmg",
                                 "Quarterly report final final v3.docx",
                                 "scans.pdf",
                                 "podcast.mp3",
                                 "notes",
                                 "backup-old.zip",
                                 "render-final.mp4",
                                 "Thesis draft.pdf",
                                 "photos 2018.zip",
                                 "demo.mov",
                                 "budget.xlsx",
                                 "old backup.dmg"};
    qint64 bytes = 2'400'000'000;
    for (const char *name : names) {
        files.append(oldFile(downloads + QString::fromUtf8(name), bytes, fake.daysAgo(300)));
        bytes = bytes * 3 / 4;
    }
    fake.files.staleFiles.reply({.staleFiles = files});
    return scanned(fake, NavigationSection::largeFiles);
}

ScreenshotPage page(const char *name, QSize size,
                    std::function<QVariantMap(const ScreenshotPageContext &)> setup,
                    std::chrono::milliseconds settleTime = 600ms)
{
    return {QString::fromLatin1(name),
            QUrl(QStringLiteral("qrc:/Tovrel/Workspace/ContentView.qml")),
            size,
            std::move(setup),
            true,
            settleTime};
}

std::function<QVariantMap(const ScreenshotPageContext &)> section(NavigationSection shown)
{
    return [shown](const ScreenshotPageContext &context) { return scanned(sampleState(context), shown); };
}

} // namespace

QList<ScreenshotPage> workspacePages()
{
    const QSize standard(1200, 780);
    return {
        page("home-ready", standard, homeReady),
        // Past the first step of the stage cycle.
        page("home-scanning", standard, homeScanning, 1800ms),
        page("home-result", standard, homeResult),
        page("home-clean", standard, homeClean),
        page("home-smallest", {980, 700}, homeResult),
        page("home-tall", {1200, 1000}, homeResult),
        page("junk", standard, section(NavigationSection::junk)),
        page("apps", standard, section(NavigationSection::unusedApps)),
        page("files", standard, section(NavigationSection::largeFiles)),
        // Tall enough for part of a second row of tiles.
        page("files-1200x820", {1200, 820}, manyOldFiles),
        page("speed", standard, section(NavigationSection::diagnostics)),
    };
}

} // namespace tovrel::test
