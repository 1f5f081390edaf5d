#include "BenchCommand.h"

#include "Platform/PathForms.h"
#include "Services/Apps/AppScannerService.h"
#include "Services/Apps/LeftoverFileMatcher.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace tovrel;

int run(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 1) {
        err << "usage: tovrel-bench leftovers BUNDLE\n";
        return 2;
    }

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
    {QStringLiteral("leftovers"), QStringLiteral("BUNDLE"), &run}};

} // namespace
