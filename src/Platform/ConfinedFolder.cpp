#include "Platform/ConfinedFolder.h"

#include "Platform/FileWalker.h"
#include "Platform/NoAccessTimeOpen.h"
#include "Platform/RegularFileOpen.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace tovrel {

namespace {

// Set once a kernel answers that it has no openat2; every later open goes component by component.
std::atomic<bool> kernelLacksOpenat2{false};

bool leadsUpwards(const QByteArray &relative)
{
    return relative.startsWith('/') || relative.split('/').contains("..");
}

int openBeneathAt(int root, const char *relative, int flags)
{
    return ConfinedFolder::openBeneath(root, relative, flags).release();
}

} // namespace

ConfinedFolder::ConfinedFolder(const QString &path) : m_path(path)
{
    FileDescriptor root(
        ::open(QFile::encodeName(path).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status;
    // O_PATH with O_NOFOLLOW would hand over a link itself rather than refuse it.
    if (root.isValid() && ::fstat(root.get(), &status) == 0 && S_ISDIR(status.st_mode))
        m_root = std::move(root);
}

ConfinedFolder ConfinedFolder::throughOwnLink(const QString &path)
{
    const QByteArray link = QFile::encodeName(path);
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(link.constData(), target.data(), target.size());
    if (length <= 0 || length >= target.size())
        return ConfinedFolder(path);
    target.truncate(length);
    if (!target.startsWith('/'))
        target.prepend(link.left(link.lastIndexOf('/') + 1));
    return ConfinedFolder(QFile::decodeName(target));
}

FileDescriptor ConfinedFolder::open(const QString &relative, int flags) const
{
    if (!isOpen()) {
        errno = ENOENT;
        return {};
    }
    return FileDescriptor(
        openWithoutAccessTime(m_root.get(), QFile::encodeName(relative).constData(), flags, openBeneathAt));
}

FileDescriptor ConfinedFolder::openRegularFile(const QString &relative) const
{
    const qsizetype slash = relative.lastIndexOf(QLatin1Char('/'));
    const QByteArray name = QFile::encodeName(relative.mid(slash + 1));
    if (!isOpen() || name.isEmpty() || name == "." || name == "..")
        return {};
    FileDescriptor parent;
    if (slash >= 0) {
        parent = openBeneath(m_root.get(), QFile::encodeName(relative.left(slash)), O_PATH | O_DIRECTORY);
        if (!parent.isValid())
            return {};
    }
    return tovrel::openRegularFile(parent.isValid() ? parent.get() : m_root.get(), name.constData(), false);
}

std::optional<FileEntry> ConfinedFolder::entryAt(const QString &relative) const
{
    if (!isOpen())
        return std::nullopt;
    const FileDescriptor item = openBeneath(m_root.get(), QFile::encodeName(relative), O_PATH);
    if (!item.isValid())
        return std::nullopt;
    return FileWalker::entryOf(item.get(), m_path + QLatin1Char('/') + relative);
}

std::optional<QStringList> ConfinedFolder::names(const QString &relative) const
{
    const FileDescriptor folder = open(relative, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (!folder.isValid())
        return std::nullopt;
    return FileWalker::names(folder.get());
}

FileDescriptor ConfinedFolder::openBeneath(int root, const QByteArray &relative, int flags)
{
    // The kernel would let ".." pass while it stays inside; it is refused alike both ways.
    if (leadsUpwards(relative)) {
        errno = EXDEV;
        return {};
    }
    if (!kernelLacksOpenat2.load(std::memory_order_relaxed)) {
        // No O_NOFOLLOW here: with O_PATH it would hand over a final link instead of refusing it.
        struct open_how how = {};
        how.flags = std::uint64_t(flags | O_CLOEXEC);
        how.resolve = RESOLVE_BENEATH | RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS;
        const QByteArray path = relative.isEmpty() ? QByteArray(".") : relative;
        const long descriptor = ::syscall(SYS_openat2, root, path.constData(), &how, sizeof how);
        if (descriptor >= 0 || errno != ENOSYS)
            return FileDescriptor(int(descriptor));
        kernelLacksOpenat2.store(true, std::memory_order_relaxed);
    }
    return openStepwise(root, relative, flags);
}

FileDescriptor ConfinedFolder::openStepwise(int root, const QByteArray &relative, int flags)
{
    if (leadsUpwards(relative)) {
        errno = EXDEV;
        return {};
    }
    QList<QByteArray> components;
    for (const QByteArray &component : relative.split('/')) {
        if (!component.isEmpty() && component != ".")
            components.append(component);
    }
    if (components.isEmpty())
        return FileDescriptor(::openat(root, ".", flags | O_CLOEXEC));

    int folder = root;
    FileDescriptor held;
    struct stat status;
    for (qsizetype index = 0; index + 1 < components.size(); ++index) {
        FileDescriptor next(
            ::openat(folder, components[index].constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isValid())
            return {};
        if (::fstat(next.get(), &status) != 0 || !S_ISDIR(status.st_mode)) {
            errno = ELOOP;
            return {};
        }
        held = std::move(next);
        folder = held.get();
    }
    FileDescriptor last(::openat(folder, components.last().constData(), flags | O_NOFOLLOW | O_CLOEXEC));
    // Only O_PATH opens a link itself under O_NOFOLLOW; everything else refuses it already.
    if (last.isValid() && (flags & O_PATH) && ::fstat(last.get(), &status) == 0 && S_ISLNK(status.st_mode)) {
        errno = ELOOP;
        return {};
    }
    return last;
}

} // namespace tovrel
