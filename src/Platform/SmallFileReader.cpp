#include "Platform/SmallFileReader.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace tovrel::SmallFileReader {

std::optional<QByteArray> read(const QString &path, qsizetype limit)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        return std::nullopt;
    }
    QByteArray contents;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0 || contents.size() + count > limit) {
            ::close(descriptor);
            return std::nullopt;
        }
        if (count == 0) {
            break;
        }
        contents.append(buffer, count);
    }
    ::close(descriptor);
    return contents;
}

} // namespace tovrel::SmallFileReader
