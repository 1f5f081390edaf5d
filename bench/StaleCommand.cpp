#include "BenchCommand.h"
#include "FileScanArguments.h"

#include "Services/Files/StaleFileScannerService.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace tovrel;

int run(const QStringList &arguments)
{
    // The Files section's defaults: 30 days, 100 MB.
    const auto options = bench::parseFileScanArguments(arguments, {30, 100, {}}, true);
    if (!options)
        return 2;

    QElapsedTimer timer;
    timer.start();
    const QDateTime now = QDateTime::currentDateTime();
    const StaleScanResult result =
        StaleFileScannerService(QDir::homePath())
            .scanStaleFiles(options->folders, options->minMegabytes * 1'000'000, options->days, now);
    const qint64 elapsed = timer.elapsed();

    QList<StaleFileItem> files = result.staleFiles;
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.url < b.url; });
    QTextStream out(stdout);
    for (const StaleFileItem &file : files) {
        out << QString::number(file.sizeBytes) << '\t' << QString::number(file.daysStale(now)) << '\t'
            << file.url << '\n';
    }
    out.flush();
    QTextStream(stderr) << "stale files: " << QString::number(files.size())
                        << ", examined: " << QString::number(result.scannedFileCount)
                        << ", skipped: " << QString::number(result.permissionSkippedCount)
                        << ", time: " << QString::number(elapsed) << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("stale"), QStringLiteral("[--days N] [--min-mb M] [--folder DIR]..."), &run}};

} // namespace
