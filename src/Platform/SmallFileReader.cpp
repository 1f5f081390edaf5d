#include "Platform/SmallFileReader.h"

#include "Platform/FileDescriptor.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tovrel::SmallFileReader {

std::optional<QByteArray> read(const QString &path, qsizetype limit)
{
    const FileDescriptor file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    if (!file.isValid()) {
        return std::nullopt;
    }
    return readOpened(file.get(), limit);
}

std::optional<QByteArray> readOpened(int descriptor, qsizetype limit)
{
    QByteArray contents;
    qsizetype filled = 0;
    for (;;) {
        // Room for one byte past the limit, so a file that outgrows it is noticed.
        if (filled == contents.size()) {
            if (filled > limit) {
                return std::nullopt;
            }
            contents.resize(std::min<qsizetype>(std::max<qsizetype>(filled * 2, 4096), limit + 1));
        }
        const ssize_t count =
            ::read(descriptor, contents.data() + filled, std::size_t(contents.size() - filled));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        filled += count;
    }
    contents.truncate(filled);
    return contents;
}

} // namespace tovrel::SmallFileReader
