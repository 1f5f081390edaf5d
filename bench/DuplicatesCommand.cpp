#include "BenchCommand.h"
#include "FileScanArguments.h"

#include "Services/Files/DuplicateFileScannerService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace tovrel;

int run(const QStringList &arguments)
{
    // The Files section's default: 10 MB.
    const auto options = bench::parseFileScanArguments(arguments, {0, 10, {}}, false);
    if (!options)
        return 2;

    QElapsedTimer timer;
    timer.start();
    qint64 skipped = 0;
    const QList<DuplicateFileGroup> groups =
        DuplicateFileScannerService(QDir::homePath())
            .scanDuplicates(options->folders, options->minMegabytes * 1'000'000, {}, &skipped);
    const qint64 elapsed = timer.elapsed();

    QList<QStringList> paragraphs;
    qint64 copies = 0;
    qint64 reclaimable = 0;
    for (const DuplicateFileGroup &group : groups) {
        QStringList paths;
        for (const DuplicateFileCopy &copy : group.copies)
            paths.append(copy.url);
        paths.sort();
        paragraphs.append(paths);
        copies += group.copies.size();
        reclaimable += group.reclaimableBytes();
    }
    std::sort(paragraphs.begin(), paragraphs.end(),
              [](const auto &a, const auto &b) { return a.first() < b.first(); });
    QTextStream out(stdout);
    for (qsizetype i = 0; i < paragraphs.size(); ++i)
        out << (i > 0 ? "\n" : "") << paragraphs[i].join(QLatin1Char('\n')) << '\n';
    out.flush();
    QTextStream(stderr) << "groups: " << QString::number(groups.size())
                        << ", files: " << QString::number(copies)
                        << ", reclaimable: " << QString::number(reclaimable)
                        << " bytes, skipped: " << QString::number(skipped)
                        << ", time: " << QString::number(elapsed) << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("duplicates"), QStringLiteral("[--min-mb M] [--folder DIR]..."), &run}};

} // namespace
