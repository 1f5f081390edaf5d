#include "BenchCommand.h"

#include "Services/Apps/AppScannerService.h"

#include <QElapsedTimer>
#include <QTextStream>

namespace {

using namespace tovrel;

// Outside text (names, versions) must not break the one-line, tab-separated form.
QString field(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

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
        out << field(item.name) << '\t' << field(item.bundleIdentifier) << '\t' << field(item.version) << '\t'
            << rawValue(item.architecture) << '\t' << QString::number(item.sizeBytes) << '\t'
            << rawValue(item.lastUsedSource) << '\t'
            << (item.isProtectedSystemApp ? QStringLiteral("protected") : QStringLiteral("-")) << '\t'
            << field(item.likelyTrialReason.value_or(QString())) << '\n';
    }
    out.flush();
    err << "applications: " << QString::number(items.size()) << ", bytes: " << QString::number(totalBytes)
        << ", duration: " << QString::number(elapsed) << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("apps"), QStringLiteral("(applications of $HOME/Applications and /Applications)"), &run}};

} // namespace
