#include "BenchCommand.h"

#include "Services/Files/SystemDataBreakdownService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace tovrel;

int run(const QStringList &arguments)
{
    if (!arguments.isEmpty()) {
        QTextStream(stderr) << "usage: tovrel-bench systemdata\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    // The Junk section's thresholds: 5 MB for installers, 1 MB for cache folders.
    QList<SystemDataItem> items =
        SystemDataBreakdownService(QDir::homePath()).scanSystemDataCulprits({}, 5'000'000, 1'000'000);
    const qint64 elapsed = timer.elapsed();

    std::sort(items.begin(), items.end(), [](const auto &a, const auto &b) { return a.url < b.url; });
    QTextStream out(stdout);
    for (const SystemDataItem &item : items)
        out << rawValue(item.category) << '\t' << QString::number(item.sizeBytes) << '\t' << item.url << '\n';
    out.flush();
    QTextStream(stderr) << "items: " << QString::number(items.size())
                        << ", time: " << QString::number(elapsed) << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{{QStringLiteral("systemdata"), QString(), &run}};

} // namespace
