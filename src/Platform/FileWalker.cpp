#include "Platform/FileWalker.h"

#include "Platform/BundlePackages.h"
#include "Platform/NoAccessTimeOpen.h"

#include <QFile>

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <vector>

namespace tovrel {

namespace {

constexpr unsigned int statxMask = STATX_BASIC_STATS | STATX_BTIME;
constexpr int directoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

qint64 nanoseconds(const struct statx_timestamp &timestamp)
{
    return qint64(timestamp.tv_sec) * 1000000000 + timestamp.tv_nsec;
}

FileKind kindOf(unsigned int mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return FileKind::file;
    case S_IFDIR:
        return FileKind::directory;
    case S_IFLNK:
        return FileKind::symlink;
    default:
        return FileKind::other;
    }
}

// Fills everything but the path and depth.
void describe(FileEntry &entry, const struct statx &status)
{
    entry.kind = kindOf(status.stx_mode);
    const std::string_view name = entry.nativeName();
    entry.isHidden = !name.empty() && name.front() == '.';
    entry.isPackage = entry.kind == FileKind::directory && BundlePackages::isPackageName(name);
    entry.logicalSize = qint64(status.stx_size);
    entry.allocatedSize = (status.stx_mask & STATX_BLOCKS)
                              ? std::optional<qint64>(qint64(status.stx_blocks) * 512)
                              : std::nullopt;
    entry.device = makedev(status.stx_dev_major, status.stx_dev_minor);
    entry.inode = status.stx_ino;
    entry.linkCount = status.stx_nlink;
    entry.accessTimeNs = nanoseconds(status.stx_atime);
    entry.modificationTimeNs = nanoseconds(status.stx_mtime);
    entry.statusChangeTimeNs = nanoseconds(status.stx_ctime);
    entry.birthTimeNs =
        (status.stx_mask & STATX_BTIME) ? std::optional<qint64>(nanoseconds(status.stx_btime)) : std::nullopt;
}

std::size_t nameOffsetOf(const std::string &path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return 0;
    }
    // The root folder "/" is its own name.
    return slash + 1 == path.size() ? 0 : slash + 1;
}

std::string nativeRootPath(const QString &root)
{
    const QByteArray encoded = QFile::encodeName(root);
    std::string path(encoded.constData(), std::size_t(encoded.size()));
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

int openDirectoryAt(const DirectoryOpener &opener, int parentFd, const char *name, int extraFlags)
{
    return openWithoutAccessTime(parentFd, name, directoryFlags | extraFlags, opener);
}

// Passes every name but "." and ".." to `take`, in the order the directory lists them. Answers 0, or the
// error that ended the listing early.
template <typename Take> int readNames(int fd, std::vector<char> &buffer, Take &&take)
{
    buffer.resize(64 * 1024);
    for (;;) {
        const ssize_t count = ::getdents64(fd, buffer.data(), buffer.size());
        if (count == 0) {
            return 0;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        for (ssize_t position = 0; position < count;) {
            const auto *record = reinterpret_cast<const struct dirent64 *>(buffer.data() + position);
            position += record->d_reclen;
            const std::string_view name(record->d_name);
            if (name != "." && name != "..") {
                take(name);
            }
        }
    }
}

class Walk
{
public:
    Walk(const FileWalkOptions &options, const FileWalker::Visitor &visit, std::stop_token stop,
         const FileWalker::ErrorHandler &onError)
        : m_options(options), m_visit(visit), m_stop(std::move(stop)), m_onError(onError)
    {}

    WalkOutcome run(const QString &root)
    {
        if (m_stop.stop_requested()) {
            return WalkOutcome::cancelled;
        }
        m_entry.nativePath = nativeRootPath(root);
        m_entry.nameOffset = nameOffsetOf(m_entry.nativePath);
        m_entry.depth = 0;
        struct statx status;
        const int statFlags = AT_NO_AUTOMOUNT | (m_options.followRootSymlink ? 0 : AT_SYMLINK_NOFOLLOW);
        if (::statx(AT_FDCWD, m_entry.nativePath.c_str(), statFlags, statxMask, &status) != 0) {
            report(errno);
            return WalkOutcome::rootUnreadable;
        }
        describe(m_entry, status);
        const WalkAction action = m_visit(m_entry);
        if (action == WalkAction::stop) {
            return WalkOutcome::stopped;
        }
        if (m_entry.kind == FileKind::directory && action == WalkAction::proceed) {
            const int fd = openDirectory(AT_FDCWD, m_entry.nativePath.c_str(),
                                         m_options.followRootSymlink ? 0 : O_NOFOLLOW);
            if (fd < 0) {
                report(errno);
            } else {
                walkDirectory(fd, m_entry.nativePath.size(), 1);
            }
        }
        return m_outcome;
    }

private:
    struct Listing
    {
        std::string names; // each name followed by a NUL
        std::vector<std::size_t> offsets;
    };

    int openDirectory(int parentFd, const char *name, int extraFlags) const
    {
        return openDirectoryAt(m_options.openDirectory, parentFd, name, extraFlags);
    }

    void report(int errorNumber) const
    {
        if (m_onError) {
            m_onError(m_entry.path(), errorNumber);
        }
    }

    // Reads every name of the directory before any child is opened, so one descriptor per level is open.
    void list(int fd, Listing &listing)
    {
        listing.names.clear();
        listing.offsets.clear();
        const int error = readNames(fd, m_buffer, [this, &listing](std::string_view name) {
            if (m_options.includeHidden || name.front() != '.') {
                listing.offsets.push_back(listing.names.size());
                listing.names.append(name);
                listing.names.push_back('\0');
            }
        });
        if (error != 0) {
            report(error);
        }
    }

    // Returns false once the walk must end.
    bool walkDirectory(int fd, std::size_t pathLength, int depth)
    {
        if (m_listings.size() < std::size_t(depth)) {
            m_listings.resize(std::size_t(depth));
        }
        m_entry.nativePath.resize(pathLength);
        list(fd, m_listings[std::size_t(depth) - 1]);
        const std::size_t count = m_listings[std::size_t(depth) - 1].offsets.size();
        bool goOn = true;
        for (std::size_t index = 0; index < count && goOn; ++index) {
            goOn = visitChild(fd, pathLength, depth, index);
        }
        ::close(fd);
        return goOn;
    }

    bool visitChild(int fd, std::size_t pathLength, int depth, std::size_t index)
    {
        if (m_stop.stop_requested()) {
            m_outcome = WalkOutcome::cancelled;
            return false;
        }
        // The listing vector may grow while a child is walked, so the name is looked up afresh each time.
        const Listing &listing = m_listings[std::size_t(depth) - 1];
        const char *name = listing.names.c_str() + listing.offsets[index];
        m_entry.nativePath.resize(pathLength);
        if (m_entry.nativePath.back() != '/') {
            m_entry.nativePath.push_back('/');
        }
        m_entry.nameOffset = m_entry.nativePath.size();
        m_entry.nativePath.append(name);
        m_entry.depth = depth;
        struct statx status;
        if (::statx(fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, statxMask, &status) != 0) {
            report(errno);
            return true;
        }
        describe(m_entry, status);
        if (m_entry.kind == FileKind::symlink && !m_options.reportSymlinks) {
            return true;
        }
        const WalkAction action = m_visit(m_entry);
        if (action == WalkAction::stop) {
            m_outcome = WalkOutcome::stopped;
            return false;
        }
        if (m_entry.kind != FileKind::directory || action == WalkAction::skipChildren ||
            (m_entry.isPackage && !m_options.descendIntoPackages)) {
            return true;
        }
        const int childFd = openDirectory(fd, name, O_NOFOLLOW);
        if (childFd < 0) {
            report(errno);
            return true;
        }
        return walkDirectory(childFd, m_entry.nativePath.size(), depth + 1);
    }

    const FileWalkOptions &m_options;
    const FileWalker::Visitor &m_visit;
    std::stop_token m_stop;
    const FileWalker::ErrorHandler &m_onError;
    FileEntry m_entry;
    WalkOutcome m_outcome = WalkOutcome::finished;
    std::vector<char> m_buffer;
    std::vector<Listing> m_listings; // one per depth, reused from folder to folder
};

} // namespace

FileWalker::FileWalker(FileWalkOptions options) : m_options(std::move(options)) {}

WalkOutcome FileWalker::walk(const QString &root, const Visitor &visit, std::stop_token stop,
                             const ErrorHandler &onError) const
{
    Walk walk(m_options, visit, std::move(stop), onError);
    return walk.run(root);
}

std::optional<QStringList> FileWalker::names(const QString &directory, const DirectoryOpener &openDirectory)
{
    const int fd = openDirectoryAt(openDirectory, AT_FDCWD, nativeRootPath(directory).c_str(), 0);
    if (fd < 0) {
        return std::nullopt;
    }
    QStringList result;
    std::vector<char> buffer;
    const int error = readNames(fd, buffer, [&result](std::string_view name) {
        result.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
    });
    ::close(fd);
    if (error != 0) {
        return std::nullopt;
    }
    return result;
}

std::optional<FileEntry> FileWalker::entryAt(const QString &path, bool followSymlink, int *errorNumber)
{
    FileEntry entry;
    entry.nativePath = nativeRootPath(path);
    entry.nameOffset = nameOffsetOf(entry.nativePath);
    struct statx status;
    const int flags = AT_NO_AUTOMOUNT | (followSymlink ? 0 : AT_SYMLINK_NOFOLLOW);
    if (::statx(AT_FDCWD, entry.nativePath.c_str(), flags, statxMask, &status) != 0) {
        if (errorNumber) {
            *errorNumber = errno;
        }
        return std::nullopt;
    }
    describe(entry, status);
    return entry;
}

} // namespace tovrel
