#include "BenchCommand.h"
#include "FileScanArguments.h"

#include "Services/Files/StaleFileScannerService.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace tovrel;

// Whether a text holds a surrogate or a character of U+E000-U+FFFF, where the order of UTF-16 units and that
// of code points (and so of UTF-8 bytes) part: UTF-16 writes the characters beyond U+FFFF as surrogates,
// which come before U+E000.
bool ordersApartFromUtf8(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() >= 0xD800; });
}

// The order of the texts' UTF-8 bytes.
bool utf8Before(const QString &a, const QString &b, bool apart)
{
    if (!apart)
        return QStringView(a).compare(b) < 0;
    const auto [inA, inB] = std::mismatch(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    if (inB == b.cend())
        return false;
    if (inA == a.cend())
        return true;
    const auto rank = [](QChar c) {
        const int unit = c.unicode();
        return unit < 0xD800 ? unit : unit < 0xE000 ? unit + 0x2000 : unit - 0x800;
    };
    return rank(*inA) < rank(*inB);
}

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

    // Sorted by the bytes of the path, as `LC_ALL=C sort` sorts, and written in pieces of a mebibyte: with no
    // minimum size there are a hundred thousand lines, which would otherwise be held twice.
    std::vector<std::pair<const StaleFileItem *, bool>> files;
    files.reserve(std::size_t(result.staleFiles.size()));
    for (const StaleFileItem &file : result.staleFiles)
        files.emplace_back(&file, ordersApartFromUtf8(file.url));
    std::sort(files.begin(), files.end(), [](const auto &a, const auto &b) {
        return utf8Before(a.first->url, b.first->url, a.second || b.second);
    });
    constexpr qsizetype piece = 1 << 20;
    QByteArray lines;
    lines.reserve(piece + 4096);
    const auto write = [&lines] {
        std::fwrite(lines.constData(), 1, std::size_t(lines.size()), stdout);
        lines.resize(0);
    };
    for (const auto &each : files) {
        const StaleFileItem *file = each.first;
        lines.append(QByteArray::number(file->sizeBytes)).append('\t');
        lines.append(QByteArray::number(file->daysStale(now))).append('\t');
        lines.append(file->url.toUtf8()).append('\n');
        if (lines.size() >= piece)
            write();
    }
    write();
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
