#include "BenchCommand.h"

#include "Services/Apps/AppScannerService.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace {

using namespace tovrel;

int run(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!arguments.isEmpty()) {
        err << "usage: tovrel-bench apps\n";
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    const QList<InstalledAppItem> items = AppScannerService().scanInstalledApps();
    const qint64 elapsed = timer.elapsed();

    qint64 totalBytes = 0;
    for (const InstalledAppItem &item : items) {
        totalBytes += item.sizeBytes;
        out << bench::tabSafeField(item.name) << '\t' << bench::tabSafeField(item.bundleIdentifier) << '\t'
            << bench::tabSafeField(item.version) << '\t' << rawValue(item.architecture) << '\t'
            << QString::number(item.sizeBytes) << '\t' << rawValue(item.lastUsedSource) << '\t'
            << (item.isProtectedSystemApp ? QStringLiteral("protected") : QStringLiteral("-")) << '\t'
            << bench::tabSafeField(item.likelyTrialReason.value_or(QString())) << '\n';
    }
    out.flush();
    err << "applications: " << QString::number(items.size()) << ", bytes: " << QString::number(totalBytes)
        << ", duration: " << QString::number(elapsed) << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("apps"), QStringLiteral("(applications of $HOME/Applications and /Applications)"), &run}};

} // namespace
