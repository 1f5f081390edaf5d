#include "BenchCommand.h"
#include "FileScanArguments.h"

#include "Services/Files/StaleFileScannerService.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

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

    // Sorted by the bytes of the path, as `LC_ALL=C sort` sorts, and written at once: with no minimum size
    // there are a hundred thousand lines.
    std::vector<std::pair<QByteArray, const StaleFileItem *>> files;
    files.reserve(std::size_t(result.staleFiles.size()));
    for (const StaleFileItem &file : result.staleFiles)
        files.emplace_back(file.url.toUtf8(), &file);
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QByteArray lines;
    lines.reserve(qsizetype(files.size()) * 128);
    for (const auto &[path, file] : files) {
        lines.append(QByteArray::number(file->sizeBytes)).append('\t');
        lines.append(QByteArray::number(file->daysStale(now))).append('\t');
        lines.append(path).append('\n');
    }
    std::fwrite(lines.constData(), 1, std::size_t(lines.size()), stdout);
    std::fflush(stdout);
    QTextStream(stderr) << "stale files: " << QString::number(qsizetype(files.size()))
                        << ", examined: " << QString::number(result.scannedFileCount)
                        << ", skipped: " << QString::number(result.permissionSkippedCount)
                        << ", time: " << QString::number(elapsed) << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("stale"), QStringLiteral("[--days N] [--min-mb M] [--folder DIR]..."), &run}};

} // namespace
