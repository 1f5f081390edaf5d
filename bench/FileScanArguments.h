#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tovrel::bench {

// The options shared by the file-scan subcommands: [--days N] [--min-mb M] [--folder DIR]...
struct FileScanArguments
{
    qint64 days = 0;
    qint64 minMegabytes = 0;
    QStringList folders; // absolute, as the user would add them
};

// `allowDays` says whether --days is accepted. None (after a message on standard error) for anything else.
std::optional<FileScanArguments> parseFileScanArguments(const QStringList &arguments,
                                                        FileScanArguments defaults, bool allowDays);

} // namespace tovrel::bench
