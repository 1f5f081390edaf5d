#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace tovrel::SmallFileReader {

// The whole contents of a small file such as a kernel status file, whose reported size is often 0, read
// with plain system calls (cheap enough for every process of every sample). None when it cannot be
// opened or read, or grows past the limit.
std::optional<QByteArray> read(const QString &path, qsizetype limit = 1 << 20);

// The same for a descriptor the caller opened (and keeps), read from its current position to its end.
std::optional<QByteArray> readOpened(int descriptor, qsizetype limit);

} // namespace tovrel::SmallFileReader
