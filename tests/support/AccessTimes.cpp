/*
 * Finds out by experiment whether reading moves access times: it writes a small probe file,
 * backdates it, reads one byte and compares the access time. A failed step gives false, just like
 * times that stand still.
 */
#include "support/AccessTimes.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::test {

bool plainReadsMoveAccessTimes(const QString &folder)
{
    const QByteArray path = QFile::encodeName(folder + QStringLiteral("/.access-time-probe"));
    {
        // The inner scope closes the probe, so its buffered bytes are written before the times are
        // set.
        QFile probe(QFile::decodeName(path));
        if (!probe.open(QIODevice::WriteOnly) || probe.write("probe") != 5)
            return false;
    }
    const timespec times[2] = {{1'000'000'000, 0}, {1'500'000'000, 0}};
    bool moved = false;
    if (::utimensat(AT_FDCWD, path.constData(), times, 0) == 0) {
        const int descriptor = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        char byte = 0;
        if (descriptor >= 0 && ::read(descriptor, &byte, 1) == 1) {
            struct stat status;
            moved = ::stat(path.constData(), &status) == 0 && status.st_atim.tv_sec != times[0].tv_sec;
        }
        if (descriptor >= 0)
            ::close(descriptor);
    }
    ::unlink(path.constData());
    return moved;
}

} // namespace tovrel::test
