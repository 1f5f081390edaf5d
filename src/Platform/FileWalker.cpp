#include "Platform/FileWalker.h"

#include "Platform/DirectoryReading.h"
#include "Platform/FileDescriptor.h"
#include "Platform/LongPath.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace tovrel {

namespace {

using namespace DirectoryReading;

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
        m_rootPath = nativePath(root);
        m_entry.nativePath = m_rootPath;
        m_entry.nameOffset = nameOffsetOf(m_entry.nativePath);
        m_entry.depth = 0;
        if (const int error =
                describe(AT_FDCWD, m_rootPath.c_str(), rootStatFlags(m_options.followRootSymlink), m_entry)) {
            report(error);
            return WalkOutcome::rootUnreadable;
        }
        const WalkAction action = m_visit(m_entry);
        if (action == WalkAction::stop) {
            return WalkOutcome::stopped;
        }
        if (m_options.entersBelow(m_entry, action)) {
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
        Listing listing;
        std::size_t next = 0;
        bool lost = false; // could not be reopened: its remaining entries are passed over
    };

    int openRoot() const
    {
        return openDirectory(m_options.openDirectory, AT_FDCWD, m_rootPath.c_str(),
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
        if (isKernelFolder(folder.get(), m_entry.device, parentDevice)) {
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
        if (const int error = DirectoryReading::list(fd, m_options.includeHidden, m_buffer, level.listing)) {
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
                openDirectory(m_options.openDirectory, folder.get(), component.c_str(), O_NOFOLLOW));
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
        if (m_levels[index].lost || m_levels[index].next == m_levels[index].listing.size()) {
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
        const char *name = level.listing.name(level.next++);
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
        if (const int error = describe(fd, name, entryStatFlags, m_entry)) {
            report(error);
            return;
        }
        if (m_entry.kind == FileKind::symlink && !m_options.reportSymlinks) {
            return;
        }
        const WalkAction action = m_visit(m_entry);
        if (action == WalkAction::stop) {
            m_outcome = WalkOutcome::stopped;
            return;
        }
        if (!m_options.entersBelow(m_entry, action)) {
            return;
        }
        makeRoomForOneMore();
        FileDescriptor child(openDirectory(m_options.openDirectory, fd, name, O_NOFOLLOW));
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

std::optional<QStringList> FileWalker::names(const QString &directory, const DirectoryOpener &opener)
{
    const FileDescriptor folder(DirectoryReading::openDirectory(
        opener, AT_FDCWD, DirectoryReading::nativePath(directory).c_str(), 0));
    if (!folder.isValid()) {
        return std::nullopt;
    }
    return names(folder.get());
}

std::optional<QStringList> FileWalker::names(int directoryDescriptor)
{
    std::vector<char> buffer;
    DirectoryReading::Listing listing;
    if (DirectoryReading::list(directoryDescriptor, true, buffer, listing) != 0) {
        return std::nullopt;
    }
    QStringList result;
    for (std::size_t index = 0; index < listing.size(); ++index) {
        const std::string_view name = listing.name(index);
        if (DirectoryReading::isDecodable(name)) {
            result.append(QString::fromUtf8(name.data(), qsizetype(name.size())));
        }
    }
    return result;
}

std::optional<FileEntry> FileWalker::entryAt(const QString &path, bool followSymlink, int *errorNumber)
{
    FileEntry entry;
    entry.nativePath = DirectoryReading::nativePath(path);
    entry.nameOffset = DirectoryReading::nameOffsetOf(entry.nativePath);
    const LongPath place{QByteArray::fromStdString(entry.nativePath)};
    const int flags = AT_NO_AUTOMOUNT | (followSymlink ? 0 : AT_SYMLINK_NOFOLLOW);
    const int error =
        place.isReachable() ? DirectoryReading::describe(place.folder(), place.rest(), flags, entry) : errno;
    if (error != 0) {
        if (errorNumber) {
            *errorNumber = error;
        }
        return std::nullopt;
    }
    return entry;
}

std::optional<FileEntry> FileWalker::entryOf(int descriptor, const QString &path)
{
    FileEntry entry;
    entry.nativePath = DirectoryReading::nativePath(path);
    entry.nameOffset = DirectoryReading::nameOffsetOf(entry.nativePath);
    if (DirectoryReading::describe(descriptor, "", AT_EMPTY_PATH, entry) != 0) {
        return std::nullopt;
    }
    return entry;
}

} // namespace tovrel
