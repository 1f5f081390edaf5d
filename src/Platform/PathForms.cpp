#include "Platform/PathForms.h"

#include "Platform/FileDescriptor.h"
#include "Platform/LongPath.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <deque>
#include <optional>

#include <fcntl.h>
#include <limits.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tovrel::PathForms {

namespace {

// The same limit the kernel applies before it reports a loop.
constexpr int maximumLinksFollowed = 40;

// Resolution works on the bytes the kernel sees, so a link target that is not valid text still leads
// where the kernel would go; the result is turned into text once, at the end.
using Components = QList<QByteArray>;

QByteArray joined(const Components &components)
{
    QByteArray path;
    for (const QByteArray &component : components)
        path += '/' + component;
    return path.isEmpty() ? QByteArray("/") : path;
}

// The bytes of path text this thread has handed to the kernel to resolve paths.
thread_local quint64 bytesLookedUp = 0;

// `path` as handed to the kernel for one look-up.
const char *lookedUp(const QByteArray &path)
{
    bytesLookedUp += quint64(path.size());
    return path.constData();
}

// Whether the kernel reaches an existing entry at the path without meeting a single symbolic link: then
// the path resolves to its own standardized text. One look-up for each stretch the kernel takes in one
// call, each from the folder the one before reached, instead of one per component.
bool reachedWithoutLinks(const QByteArray &path)
{
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    FileDescriptor folder;
    qsizetype start = 0;
    for (;;) {
        qsizetype end = path.size();
        if (end - start >= PATH_MAX) {
            end = path.lastIndexOf('/', start + PATH_MAX - 2);
            if (end <= start)
                return false;
        }
        const QByteArray stretch = path.mid(start, end - start);
        FileDescriptor reached(int(::syscall(SYS_openat2, folder.isValid() ? folder.get() : AT_FDCWD,
                                             lookedUp(stretch), &how, sizeof how)));
        if (!reached.isValid())
            return false;
        // The next stretch goes on from the folder reached, so it must not start at the root again.
        for (start = end; start < path.size() && path[start] == '/';)
            ++start;
        if (start == path.size())
            return true;
        folder = std::move(reached);
    }
}

// Where the kernel's own look-up of an existing path ends, through every link. None when the path does not
// lead to an existing entry (a dangling link, a loop, a name too long) or the answer cannot be read; the
// walk component by component then finds the rest.
std::optional<QByteArray> kernelResolution(const QByteArray &path)
{
    // The folder of this process's descriptors, opened once: each look-up then starts there.
    static const FileDescriptor descriptors(::open("/proc/self/fd", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!descriptors.isValid())
        return std::nullopt;
    const FileDescriptor entry(::open(lookedUp(path), O_PATH | O_CLOEXEC));
    if (!entry.isValid())
        return std::nullopt;
    QByteArray buffer(PATH_MAX, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(descriptors.get(), QByteArray::number(entry.get()).constData(),
                                        buffer.data(), size_t(buffer.size()));
    // Anything but a plain absolute path (an entry removed meanwhile is marked " (deleted)") is left to
    // the walk.
    if (length <= 0 || length >= buffer.size() || buffer[0] != '/')
        return std::nullopt;
    buffer.truncate(length);
    if (buffer.endsWith(" (deleted)"))
        return std::nullopt;
    return buffer;
}

// The target of the symbolic link `name` in `folder`, whose status is given; nothing when it is no link or
// cannot be read.
std::optional<QByteArray> linkTarget(int folder, const QByteArray &name, const struct stat &status)
{
    if (!S_ISLNK(status.st_mode))
        return std::nullopt;
    QByteArray buffer(qMax<qsizetype>(status.st_size, 255) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t length = ::readlinkat(folder, lookedUp(name), buffer.data(), size_t(buffer.size()));
        if (length < 0)
            return std::nullopt;
        // A target that filled the buffer may have been cut short (the link changed meanwhile).
        if (length < buffer.size())
            return buffer.left(length);
        buffer.resize(buffer.size() * 2);
    }
}

// The folder a path free of links names, reached in stretches the kernel takes in one call.
FileDescriptor folderAt(const QByteArray &path)
{
    const LongPath place(path);
    if (!place.isReachable())
        return FileDescriptor();
    bytesLookedUp += quint64(path.size());
    return FileDescriptor(::openat(place.folder(), place.rest(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// The walk of a path one component at a time, each looked at from the folder reached so far, so a path of
// any depth costs one short look-up per component.
class StepwiseResolution
{
public:
    QByteArray of(const QByteArray &path)
    {
        for (const QByteArray &component : path.split('/'))
            m_pending.push_back(component);
        m_folder = folderAt("/");
        while (!m_pending.empty()) {
            const QByteArray component = m_pending.front();
            m_pending.pop_front();
            if (component.isEmpty() || component == ".")
                continue;
            if (component == "..")
                leave();
            else
                enter(component);
        }
        return joined(m_done);
    }

private:
    // The folder reached so far has no links left in it, so its parent is the real parent.
    void leave()
    {
        if (m_done.isEmpty())
            return;
        m_done.removeLast();
        if (m_reached <= m_done.size())
            return;
        static const QByteArray parent("..");
        FileDescriptor up(::openat(m_folder.get(), lookedUp(parent), O_PATH | O_DIRECTORY | O_CLOEXEC));
        m_folder = up.isValid() ? std::move(up) : folderAt(joined(m_done));
        m_reached = m_done.size();
    }

    void enter(const QByteArray &component)
    {
        m_done.append(component);
        // Below a name that is missing or no folder nothing can be looked at, as the kernel finds too; nor is
        // a name the kernel would read only up to a NUL.
        if (m_linksFollowed == maximumLinksFollowed || m_reached != m_done.size() - 1 ||
            !m_folder.isValid() || component.contains('\0'))
            return;
        struct stat status
        {
        };
        if (::fstatat(m_folder.get(), lookedUp(component), &status, AT_SYMLINK_NOFOLLOW) != 0)
            return;
        if (const std::optional<QByteArray> target = linkTarget(m_folder.get(), component, status)) {
            ++m_linksFollowed;
            m_done.removeLast();
            if (target->startsWith('/')) {
                m_done.clear();
                m_folder = folderAt("/");
                m_reached = 0;
            }
            const QList<QByteArray> targetComponents = target->split('/');
            for (auto it = targetComponents.crbegin(); it != targetComponents.crend(); ++it)
                m_pending.push_front(*it);
            return;
        }
        if (!S_ISDIR(status.st_mode))
            return;
        FileDescriptor next(
            ::openat(m_folder.get(), lookedUp(component), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (next.isValid()) {
            m_folder = std::move(next);
            m_reached = m_done.size();
        }
    }

    std::deque<QByteArray> m_pending;
    Components m_done;
    FileDescriptor m_folder; // the folder the first `m_reached` components of `m_done` name
    qsizetype m_reached = 0;
    int m_linksFollowed = 0;
};

// Whether a path is already in standardized form: absolute, with no empty, "." or ".." component and no
// trailing "/" (paths from a walk always are).
bool isStandardized(QStringView path)
{
    if (!path.startsWith(QLatin1Char('/')))
        return false;
    if (path.size() == 1)
        return true;
    qsizetype start = 1;
    while (start <= path.size()) {
        qsizetype end = path.indexOf(QLatin1Char('/'), start);
        if (end < 0)
            end = path.size();
        const QStringView component = path.sliced(start, end - start);
        if (component.isEmpty() || component == QLatin1String(".") || component == QLatin1String(".."))
            return false;
        start = end + 1;
    }
    return true;
}

} // namespace

QString standardized(const QString &path)
{
    if (isStandardized(path))
        return path;
    QStringList kept;
    for (const QString &component : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(component);
    }
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

QString resolved(const QString &path)
{
    const QString absolute =
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    const QByteArray encoded = QFile::encodeName(absolute);
    // The kernel would stop reading at a NUL, which the walk keeps as part of a name.
    if (!encoded.contains('\0')) {
        // Taken back from the bytes the kernel saw, as the walk below does.
        if (reachedWithoutLinks(encoded))
            return standardized(QFile::decodeName(encoded));
        if (const std::optional<QByteArray> whole = kernelResolution(encoded))
            return QFile::decodeName(*whole);
    }
    return QFile::decodeName(StepwiseResolution().of(encoded));
}

quint64 pathBytesLookedUp()
{
    return bytesLookedUp;
}

} // namespace tovrel::PathForms
