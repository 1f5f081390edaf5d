#include "Platform/FileWalker.h"

#include "Platform/BundlePackages.h"
#include "Platform/FileDescriptor.h"
#include "Platform/KernelFileSystem.h"
#include "Platform/LongPath.h"
#include "Platform/NoAccessTimeOpen.h"

#include <QByteArrayView>
#include <QFile>

#include <algorithm>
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

bool isDecodable(std::string_view name)
{
    return QByteArrayView(name.data(), qsizetype(name.size())).isValidUtf8();
}

// Depth first without recursion, so depth costs memory only. Each folder being walked is a level: its
// listing (read whole before any child is opened), the next entry due, and its descriptor, which is closed
// while over the budget and reopened when next needed.
class Walk
{
public:
    Walk(const FileWalkOptions &options, const FileWalker::Visitor &visit, std::stop_token stop,
         const FileWalker::ErrorHandler &onError)
        : m_options(options), m_visit(visit), m_stop(std::move(stop)), m_onError(onError),
          m_budget(std::max(options.maximumOpenFolders, 2))
    {}

    WalkOutcome run(const QString &root)
    {
        if (m_stop.stop_requested()) {
            return WalkOutcome::cancelled;
        }
        m_rootPath = nativeRootPath(root);
        m_entry.nativePath = m_rootPath;
        m_entry.nameOffset = nameOffsetOf(m_entry.nativePath);
        m_entry.depth = 0;
        struct statx status;
        if (::statx(AT_FDCWD, m_rootPath.c_str(),
                    AT_NO_AUTOMOUNT | (m_options.followRootSymlink ? 0 : AT_SYMLINK_NOFOLLOW), statxMask,
                    &status) != 0) {
            report(errno);
            return WalkOutcome::rootUnreadable;
        }
        describe(m_entry, status);
        const WalkAction action = m_visit(m_entry);
        if (action == WalkAction::stop) {
            return WalkOutcome::stopped;
        }
        if (m_entry.kind == FileKind::directory && action == WalkAction::proceed) {
            FileDescriptor folder(openRoot());
            if (!folder.isValid()) {
                report(errno);
            } else {
                enter(std::move(folder), std::nullopt);
            }
        }
        while (m_active > 0 && m_outcome == WalkOutcome::finished) {
            step();
        }
        return m_outcome;
    }

private:
    struct Level
    {
        FileDescriptor folder; // invalid while closed for the budget
        std::size_t pathLength = 0;
        quint64 device = 0;
        quint64 inode = 0;
        std::string names; // each name followed by a NUL
        std::vector<std::size_t> offsets;
        std::size_t next = 0;
        bool lost = false; // could not be reopened: its remaining entries are passed over
    };

    int openRoot() const
    {
        return openDirectoryAt(m_options.openDirectory, AT_FDCWD, m_rootPath.c_str(),
                               m_options.followRootSymlink ? 0 : O_NOFOLLOW);
    }

    void report(int errorNumber) const
    {
        if (m_onError) {
            m_onError(m_entry.path(), errorNumber);
        }
    }

    // Starts walking the folder just visited (m_entry), unless it lies on a kernel file system. Such a file
    // system can only begin at the root or where the device changes, so only there is it asked.
    void enter(FileDescriptor folder, std::optional<quint64> parentDevice)
    {
        if ((!parentDevice || *parentDevice != m_entry.device) && isOnKernelFileSystem(folder.get())) {
            report(EXDEV);
            return;
        }
        if (m_levels.size() <= m_active) {
            m_levels.resize(m_active + 1);
        }
        Level &level = m_levels[m_active];
        level.pathLength = m_entry.nativePath.size();
        level.device = m_entry.device;
        level.inode = m_entry.inode;
        level.next = 0;
        level.lost = false;
        list(folder.get(), level);
        level.folder = std::move(folder);
        ++m_open;
        ++m_active;
    }

    void leave()
    {
        Level &level = m_levels[m_active - 1];
        if (level.folder.isValid()) {
            level.folder = FileDescriptor();
            --m_open;
        }
        --m_active;
    }

    // Reads every name of the directory before any child is opened.
    void list(int fd, Level &level)
    {
        level.names.clear();
        level.offsets.clear();
        const int error = readNames(fd, m_buffer, [this, &level](std::string_view name) {
            if (m_options.includeHidden || name.front() != '.') {
                level.offsets.push_back(level.names.size());
                level.names.append(name);
                level.names.push_back('\0');
            }
        });
        if (error != 0) {
            report(error);
        }
    }

    // Closes the shallowest folder held, so that one more may be opened within the budget. The deepest
    // level is never the one closed: while the budget is reached, shallower ones are held too.
    void makeRoomForOneMore()
    {
        if (m_open < m_budget) {
            return;
        }
        for (std::size_t index = 0; index < m_active; ++index) {
            if (m_levels[index].folder.isValid()) {
                m_levels[index].folder = FileDescriptor();
                --m_open;
                return;
            }
        }
    }

    // The folder of a level, reopened from the deepest folder above it still held (else from the root's
    // path) one component at a time without following links, and checked to be the folder walked before.
    // -1 when that cannot be done; the level is then reported once and its remaining entries passed over.
    int folderOf(std::size_t index)
    {
        Level &level = m_levels[index];
        if (level.folder.isValid()) {
            return level.folder.get();
        }
        std::size_t base = index;
        while (base > 0 && !m_levels[base - 1].folder.isValid()) {
            --base;
        }
        m_entry.nativePath.resize(level.pathLength);
        m_entry.nameOffset = nameOffsetOf(m_entry.nativePath);
        makeRoomForOneMore();
        FileDescriptor folder(base == 0 ? openRoot()
                                        : ::fcntl(m_levels[base - 1].folder.get(), F_DUPFD_CLOEXEC, 0));
        const std::size_t from = base == 0 ? m_levels[0].pathLength : m_levels[base - 1].pathLength;
        const std::string_view below = std::string_view(m_entry.nativePath).substr(from);
        for (std::size_t start = 0; folder.isValid() && start < below.size();) {
            if (below[start] == '/') {
                ++start;
                continue;
            }
            const std::size_t end = std::min(below.find('/', start), below.size());
            const std::string component(below.substr(start, end - start));
            folder = FileDescriptor(
                openDirectoryAt(m_options.openDirectory, folder.get(), component.c_str(), O_NOFOLLOW));
            start = end;
        }
        struct stat status;
        if (folder.isValid() &&
            (::fstat(folder.get(), &status) != 0 || quint64(status.st_dev) != level.device ||
             quint64(status.st_ino) != level.inode)) {
            folder = FileDescriptor();
            errno = ESTALE;
        }
        if (!folder.isValid()) {
            report(errno);
            level.lost = true;
            return -1;
        }
        level.folder = std::move(folder);
        ++m_open;
        return level.folder.get();
    }

    // Visits the next entry of the deepest level, or leaves that level when it has none left.
    void step()
    {
        const std::size_t index = m_active - 1;
        if (m_levels[index].lost || m_levels[index].next == m_levels[index].offsets.size()) {
            leave();
            return;
        }
        if (m_stop.stop_requested()) {
            m_outcome = WalkOutcome::cancelled;
            return;
        }
        const int fd = folderOf(index);
        if (fd < 0) {
            return;
        }
        Level &level = m_levels[index];
        const char *name = level.names.c_str() + level.offsets[level.next++];
        m_entry.nativePath.resize(level.pathLength);
        if (m_entry.nativePath.back() != '/') {
            m_entry.nativePath.push_back('/');
        }
        m_entry.nameOffset = m_entry.nativePath.size();
        m_entry.nativePath.append(name);
        m_entry.depth = int(m_active);
        if (!m_options.includeUndecodableNames && !isDecodable(name)) {
            report(EILSEQ);
            return;
        }
        struct statx status;
        if (::statx(fd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, statxMask, &status) != 0) {
            report(errno);
            return;
        }
        describe(m_entry, status);
        if (m_entry.kind == FileKind::symlink && !m_options.reportSymlinks) {
            return;
        }
        const WalkAction action = m_visit(m_entry);
        if (action == WalkAction::stop) {
            m_outcome = WalkOutcome::stopped;
            return;
        }
        if (m_entry.kind != FileKind::directory || action == WalkAction::skipChildren ||
            (m_entry.isPackage && !m_options.descendIntoPackages)) {
            return;
        }
        makeRoomForOneMore();
        FileDescriptor child(openDirectoryAt(m_options.openDirectory, fd, name, O_NOFOLLOW));
        if (!child.isValid()) {
            report(errno);
            return;
        }
        enter(std::move(child), m_levels[index].device);
    }

    const FileWalkOptions &m_options;
    const FileWalker::Visitor &m_visit;
    std::stop_token m_stop;
    const FileWalker::ErrorHandler &m_onError;
    const std::size_t m_budget;
    std::string m_rootPath;
    FileEntry m_entry;
    WalkOutcome m_outcome = WalkOutcome::finished;
    std::vector<char> m_buffer;
    std::vector<Level> m_levels; // [0, m_active) are being walked; the rest are kept for their buffers
    std::size_t m_active = 0;
    std::size_t m_open = 0; // descriptors held by the levels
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
    const FileDescriptor folder(
        openDirectoryAt(openDirectory, AT_FDCWD, nativeRootPath(directory).c_str(), 0));
    if (!folder.isValid()) {
        return std::nullopt;
    }
    return names(folder.get());
}

std::optional<QStringList> FileWalker::names(int directoryDescriptor)
{
    QStringList result;
    std::vector<char> buffer;
    const int error = readNames(directoryDescriptor, buffer, [&result](std::string_view name) {
        if (isDecodable(name)) {
            result.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
        }
    });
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
    const LongPath place{QByteArray::fromStdString(entry.nativePath)};
    struct statx status;
    const int flags = AT_NO_AUTOMOUNT | (followSymlink ? 0 : AT_SYMLINK_NOFOLLOW);
    if (!place.isReachable() || ::statx(place.folder(), place.rest(), flags, statxMask, &status) != 0) {
        if (errorNumber) {
            *errorNumber = errno;
        }
        return std::nullopt;
    }
    describe(entry, status);
    return entry;
}

std::optional<FileEntry> FileWalker::entryOf(int descriptor, const QString &path)
{
    FileEntry entry;
    entry.nativePath = nativeRootPath(path);
    entry.nameOffset = nameOffsetOf(entry.nativePath);
    struct statx status;
    if (::statx(descriptor, "", AT_EMPTY_PATH, statxMask, &status) != 0) {
        return std::nullopt;
    }
    describe(entry, status);
    return entry;
}

} // namespace tovrel
