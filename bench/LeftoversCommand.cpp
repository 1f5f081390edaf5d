#include "BenchCommand.h"

#include "Platform/PathForms.h"
#include "Services/Apps/AppScannerService.h"
#include "Services/Apps/LeftoverFileMatcher.h"
#include "ViewModels/UnusedAppsViewModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace tovrel;

// Every application ticked and its removal prepared as the Apps screen does: the view model with the
// live leftover search and the application scan's result.
int runAll(QTextStream &out, QTextStream &err)
{
    QElapsedTimer timer;
    timer.start();
    const QList<InstalledAppItem> apps = AppScannerService().scanInstalledApps();
    const qint64 scanElapsed = timer.restart();

    UnusedAppsSeams seams = UnusedAppsSeams::live();
    seams.scanInstalledApps = [&apps](std::stop_token) {
        return QtFuture::makeReadyFuture(QList<InstalledAppItem>(apps));
    };
    MovesInProgress moves;
    UnusedAppsViewModel model(std::move(seams), moves);
    model.startScanApps(false);
    model.toggleSelectAllFilteredForBulk();
    const qint64 tickElapsed = timer.restart();

    QEventLoop prepared;
    QObject::connect(&model, &UnusedAppsViewModel::showingBulkUninstallSheetChanged, &prepared,
                     &QEventLoop::quit);
    model.startPrepareBulkUninstallPreview();
    if (model.isPreparingBulkUninstall()) {
        prepared.exec();
    }
    const qint64 prepareElapsed = timer.elapsed();

    const QList<PlannedTrashPreviewItem> lines = model.bulkPlannedPreview();
    for (const PlannedTrashPreviewItem &line : lines)
        out << line.category << '\t' << QString::number(line.sizeBytes) << '\t' << line.path << '\n';
    out.flush();
    err << "applications: " << QString::number(model.bulkSelectedAppIDs().size())
        << ", lines: " << QString::number(lines.size()) << ", preparing: " << QString::number(prepareElapsed)
        << " ms (scan before it: " << QString::number(scanElapsed)
        << " ms, ticking: " << QString::number(tickElapsed) << " ms)\n";
    return 0;
}

int run(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 1) {
        err << "usage: tovrel-bench leftovers BUNDLE|--all\n";
        return 2;
    }
    if (arguments.first() == QLatin1String("--all"))
        return runAll(out, err);

    // The matcher is given the application as the scan described it, as in the Apps section.
    const QString bundle = PathForms::standardized(QFileInfo(arguments.first()).absoluteFilePath());
    QElapsedTimer timer;
    timer.start();
    const QList<InstalledAppItem> apps = AppScannerService().scanInstalledApps();
    const qint64 scanElapsed = timer.restart();
    const auto app =
        std::find_if(apps.cbegin(), apps.cend(), [&](const auto &item) { return item.url == bundle; });
    if (app == apps.cend()) {
        err << "not an installed application: " << bundle << '\n';
        return 1;
    }

    const QList<LeftoverItem> items = LeftoverFileMatcher(QDir::homePath()).findLeftovers(*app);
    const qint64 matchElapsed = timer.elapsed();

    for (const LeftoverItem &item : items)
        out << rawValue(item.category) << '\t' << QString::number(item.sizeBytes) << '\t' << item.url << '\n';
    out.flush();
    err << "leftovers: " << QString::number(items.size()) << ", matching: " << QString::number(matchElapsed)
        << " ms (application scan before it: " << QString::number(scanElapsed) << " ms)\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("leftovers"), QStringLiteral("BUNDLE|--all"), &run}};

} // namespace
