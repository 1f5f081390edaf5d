#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tovrel::SmallFileReader {

// The whole contents of a small file such as a kernel status file, whose reported size is often 0, read
// with plain system calls (cheap enough for every process of every sample). None when it cannot be
// opened or read, or grows past the limit.
std::optional<QByteArray> read(const QString &path, qsizetype limit = 1 << 20);

} // namespace tovrel::SmallFileReader
