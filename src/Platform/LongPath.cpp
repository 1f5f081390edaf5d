#include "Platform/LongPath.h"

#include <QFile>

#include <cerrno>
#include <limits.h>
#include <utility>

namespace tovrel {

LongPath::LongPath(const QString &path) : LongPath(QFile::encodeName(path)) {}

LongPath::LongPath(QByteArray path) : m_rest(std::move(path))
{
    while (m_rest.size() >= PATH_MAX) {
        const qsizetype slash = m_rest.lastIndexOf('/', PATH_MAX - 2);
        if (slash <= 0) {
            errno = ENAMETOOLONG;
            m_reachable = false;
            return;
        }
        FileDescriptor next(
            ::openat(folder(), m_rest.left(slash).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.isValid()) {
            m_reachable = false;
            return;
        }
        m_folder = std::move(next);
        m_rest = m_rest.mid(slash + 1);
    }
}

} // namespace tovrel
