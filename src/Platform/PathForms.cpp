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

// The target of a symbolic link, or nothing when the entry is missing, unreadable or not a link.
std::optional<QByteArray> linkTarget(const QByteArray &path)
{
    // Links may lead the kernel to a folder whose full path is longer than it accepts in one call; such
    // an entry is looked at from folders opened in steps short enough, so no link on the way is missed.
    const LongPath place(path);
    if (!place.isReachable())
        return std::nullopt;

    struct stat status
    {
    };
    if (::fstatat(place.folder(), place.rest(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(status.st_mode))
        return std::nullopt;
    QByteArray buffer(qMax<qsizetype>(status.st_size, 255) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t length =
            ::readlinkat(place.folder(), place.rest(), buffer.data(), size_t(buffer.size()));
        if (length < 0)
            return std::nullopt;
        // A target that filled the buffer may have been cut short (the link changed meanwhile).
        if (length < buffer.size())
            return buffer.left(length);
        buffer.resize(buffer.size() * 2);
    }
}

// Whether the kernel reaches an existing entry at the path without meeting a single symbolic link: then
// the path resolves to its own standardized text. One look-up instead of one per component.
bool reachedWithoutLinks(const QByteArray &path)
{
    open_how how{};
    how.flags = O_PATH | O_CLOEXEC;
    how.resolve = RESOLVE_NO_SYMLINKS;
    const FileDescriptor entry(int(::syscall(SYS_openat2, AT_FDCWD, path.constData(), &how, sizeof how)));
    return entry.isValid();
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
    const FileDescriptor entry(::open(path.constData(), O_PATH | O_CLOEXEC));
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

    std::deque<QByteArray> pending;
    for (const QByteArray &component : encoded.split('/'))
        pending.push_back(component);

    Components done;
    int linksFollowed = 0;
    while (!pending.empty()) {
        const QByteArray component = pending.front();
        pending.pop_front();
        if (component.isEmpty() || component == ".")
            continue;
        // The folder reached so far has no links left in it, so its parent is the real parent.
        if (component == "..") {
            if (!done.isEmpty())
                done.removeLast();
            continue;
        }
        done.append(component);
        if (linksFollowed == maximumLinksFollowed)
            continue;
        const std::optional<QByteArray> target = linkTarget(joined(done));
        if (!target)
            continue;
        ++linksFollowed;
        done.removeLast();
        if (target->startsWith('/'))
            done.clear();
        const QList<QByteArray> targetComponents = target->split('/');
        for (auto it = targetComponents.crbegin(); it != targetComponents.crend(); ++it)
            pending.push_front(*it);
    }
    return QFile::decodeName(joined(done));
}

} // namespace tovrel::PathForms
