#include "Platform/ParallelFileWalker.h"

#include "Platform/ConfinedFolder.h"
#include "Platform/DirectoryReading.h"
#include "Platform/FileDescriptor.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <limits.h>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>

namespace tovrel {

using namespace DirectoryReading;

namespace {

// Descriptors one thread may hold at once: the folder it reads and, while opening a folder whose holder was
// not kept open, the holder reopened from the root and one step of the way there.
constexpr int descriptorsPerThread = 3;

// A folder reached from `from` by a path of any length, beneath it and without following any link.
FileDescriptor openBeneathInSteps(FileDescriptor from, std::string_view relative)
{
    while (from.isValid() && !relative.empty()) {
        std::size_t length = relative.size();
        if (length >= PATH_MAX) {
            length = relative.rfind('/', PATH_MAX - 2);
            if (length == std::string_view::npos || length == 0) {
                errno = ENAMETOOLONG;
                return {};
            }
        }
        from = ConfinedFolder::openBeneath(from.get(), QByteArray(relative.data(), qsizetype(length)),
                                           O_PATH | O_DIRECTORY);
        relative.remove_prefix(std::min(length + 1, relative.size()));
    }
    return from;
}

int budgetOf(const FileWalkOptions &options)
{
    return std::max(options.maximumOpenFolders, 2);
}

// Writes the path of a folder to `into` from the names on the way up to its root, whose name is its whole
// path: `up` answers the folder holding one (none for a root), `nameOf` its name. Only a root's path may
// end with a slash.
template <typename Folder, typename Up, typename NameOf>
void writePath(Folder folder, const Up &up, const NameOf &nameOf, std::string &into)
{
    const auto separated = [&nameOf](Folder holder) {
        const std::string_view name = nameOf(holder);
        return name.empty() || name.back() != '/';
    };
    std::size_t length = 0;
    for (std::optional<Folder> at = folder; at; at = up(*at)) {
        length += nameOf(*at).size();
        if (const std::optional<Folder> holder = up(*at))
            length += separated(*holder) ? 1 : 0;
    }
    into.resize(length);
    for (std::optional<Folder> at = folder; at; at = up(*at)) {
        const std::string_view name = nameOf(*at);
        length -= name.size();
        name.copy(into.data() + length, name.size());
        if (const std::optional<Folder> holder = up(*at); holder && separated(*holder))
            into[--length] = '/';
    }
}

} // namespace

class ParallelFileWalker::Walk
{
public:
    Walk(const FileWalkOptions &options, const Callbacks &callbacks, std::stop_token stop, int threads)
        : m_options(options), m_callbacks(callbacks), m_stop(std::move(stop)),
          m_threadLimit(std::clamp(budgetOf(options) / descriptorsPerThread, 1, threads)),
          m_keepable(std::max(0, budgetOf(options) - m_threadLimit * descriptorsPerThread))
    {}

    WalkOutcome run(const QStringList &roots, Folders &folders)
    {
        for (const QString &root : roots) {
            auto folder = std::make_unique<Node>();
            folder->name = nativePath(root);
            folder->number = FolderNumber(m_folders.size());
            folder->root = folder->number;
            m_roots.push_back(folder.get());
            m_folders.push_back(std::move(folder));
        }
        m_queue.assign(m_roots.rbegin(), m_roots.rend());
        work();
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_helpers == 0; });
        }
        collect();
        for (const auto &folder : m_folders)
            folders.append(folder->parent ? folder->parent->number : folder->number, folder->root,
                           folder->name);
        return m_outcome;
    }

private:
    struct Node
    {
        Node *parent = nullptr;  // none for a root
        FolderNumber number = 0; // its place among the walk's folders
        FolderNumber root = 0;   // the number of its root
        std::string name;        // a root's whole path
        quint64 device = 0;
        quint64 inode = 0;
        int depth = 0;
        std::unique_ptr<Findings> findings; // none until read
        // Where the findings of each folder below go among this one's, in walk order.
        std::vector<std::pair<std::size_t, Node *>> children;
        // Held open while folders below still have to open themselves relative to it.
        FileDescriptor kept;
        std::atomic<std::size_t> unopened{0};
    };

    // The path of a folder, made from the names on the way up to its root.
    static void writePathOf(const Node &folder, std::string &into)
    {
        writePath(
            &folder, [](const Node *at) { return at->parent ? std::optional(at->parent) : std::nullopt; },
            [](const Node *at) { return std::string_view(at->name); }, into);
    }
    static std::string pathOf(const Node &folder)
    {
        std::string path;
        writePathOf(folder, path);
        return path;
    }

    // What one thread reuses from folder to folder.
    struct Scratch
    {
        FileEntry entry;
        std::vector<char> buffer;
        Listing listing;
    };

    // Takes folders from the queue until the walk is over, which is when the queue is empty and no thread
    // is reading a folder that could add to it, or when the walk is stopped.
    void work()
    {
        Scratch scratch;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_changed.wait(lock, [this] { return m_ended || !m_queue.empty() || m_busy == 0; });
            if (m_ended || m_queue.empty()) {
                m_ended = true;
                m_changed.notify_all();
                return;
            }
            Node *folder = m_queue.back();
            m_queue.pop_back();
            ++m_busy;
            lock.unlock();
            std::vector<std::unique_ptr<Node>> below = read(*folder, scratch);
            lock.lock();
            --m_busy;
            m_entries += scratch.listing.size();
            // Kept even when the walk has ended: the folder that found them points at them.
            for (auto child = below.rbegin(); child != below.rend(); ++child) {
                if (!m_ended)
                    m_queue.push_back(child->get());
                (*child)->number = FolderNumber(m_folders.size());
                m_folders.push_back(std::move(*child));
            }
            if (!m_ended)
                askForHelp();
            m_changed.notify_all();
        }
    }

    // One more thread at a time, once the walk is big enough and more than one folder waits.
    void askForHelp()
    {
        if (m_threads >= m_threadLimit || m_queue.size() < 2 ||
            m_entries < std::size_t(m_options.entriesBeforeHelp))
            return;
        QThreadPool *pool = m_options.pool ? m_options.pool : QThreadPool::globalInstance();
        const bool started = pool->tryStart([this] {
            work();
            const std::lock_guard lock(m_mutex);
            --m_helpers;
            m_changed.notify_all();
        });
        if (started) {
            ++m_threads;
            ++m_helpers;
        }
    }

    bool stopped() const { return m_stop.stop_requested() || m_halted.load(std::memory_order_relaxed); }

    void halt(WalkOutcome outcome)
    {
        const std::lock_guard lock(m_mutex);
        if (m_outcome == WalkOutcome::finished)
            m_outcome = outcome;
        m_halted.store(true, std::memory_order_relaxed);
        m_ended = true;
        m_changed.notify_all();
    }

    void report(Node &folder, const FileEntry &entry, int errorNumber) const
    {
        m_callbacks.report(entry.path(), errorNumber, *folder.findings);
    }

    // Lists and describes one folder (a root is first described and visited itself), and answers the folders
    // below it to walk.
    std::vector<std::unique_ptr<Node>> read(Node &folder, Scratch &scratch)
    {
        folder.findings = m_callbacks.make();
        scratch.listing.names.clear();
        scratch.listing.offsets.clear();
        FileEntry &entry = scratch.entry;
        writePathOf(folder, entry.nativePath);
        const std::size_t folderPathLength = entry.nativePath.size();
        entry.nameOffset = nameOffsetOf(entry.nativePath);
        entry.depth = folder.depth;
        if (stopped()) {
            halt(WalkOutcome::cancelled);
            return {};
        }
        FileDescriptor handle = folder.parent ? openBelowParent(folder) : visitRoot(folder, entry);
        if (!handle.isValid())
            return {};
        const std::optional<quint64> parentDevice =
            folder.parent ? std::optional<quint64>(folder.parent->device) : std::nullopt;
        if (isKernelFolder(handle.get(), folder.device, parentDevice)) {
            report(folder, entry, EXDEV);
            return {};
        }
        if (const int error = list(handle.get(), m_options.includeHidden, scratch.buffer, scratch.listing))
            report(folder, entry, error);

        std::vector<std::unique_ptr<Node>> below;
        for (std::size_t index = 0; index < scratch.listing.size(); ++index) {
            if (stopped()) {
                halt(WalkOutcome::cancelled);
                break;
            }
            const char *name = scratch.listing.name(index);
            entry.nativePath.resize(folderPathLength);
            if (entry.nativePath.back() != '/')
                entry.nativePath.push_back('/');
            entry.nameOffset = entry.nativePath.size();
            entry.nativePath.append(name);
            entry.depth = folder.depth + 1;
            if (!m_options.includeUndecodableNames && !isDecodable(name)) {
                report(folder, entry, EILSEQ);
                continue;
            }
            if (const int error = describe(handle.get(), name, entryStatFlags, entry)) {
                report(folder, entry, error);
                continue;
            }
            if (entry.kind == FileKind::symlink && !m_options.reportSymlinks)
                continue;
            const WalkAction action = m_callbacks.visit(entry, folder.number, *folder.findings);
            if (action == WalkAction::stop) {
                halt(WalkOutcome::stopped);
                break;
            }
            if (m_options.entersBelow(entry, action)) {
                auto child = std::make_unique<Node>();
                child->parent = &folder;
                child->root = folder.root;
                child->name = entry.nativeName();
                child->device = entry.device;
                child->inode = entry.inode;
                child->depth = entry.depth;
                folder.children.emplace_back(folder.findings->size(), child.get());
                below.push_back(std::move(child));
            }
        }
        folder.findings->shrink();
        if (!below.empty() && !stopped()) {
            folder.unopened.store(below.size(), std::memory_order_relaxed);
            if (m_kept.fetch_add(1, std::memory_order_relaxed) < m_keepable)
                folder.kept = std::move(handle);
            else
                m_kept.fetch_sub(1, std::memory_order_relaxed);
        }
        return below;
    }

    // Describes and visits a root; its descriptor when the walk goes below it.
    FileDescriptor visitRoot(Node &root, FileEntry &entry)
    {
        if (const int error =
                describe(AT_FDCWD, root.name.c_str(), rootStatFlags(m_options.followRootSymlink), entry)) {
            report(root, entry, error);
            return {};
        }
        const WalkAction action = m_callbacks.visit(entry, root.number, *root.findings);
        if (action == WalkAction::stop) {
            halt(WalkOutcome::stopped);
            return {};
        }
        if (!m_options.entersBelow(entry, action))
            return {};
        root.device = entry.device;
        root.inode = entry.inode;
        FileDescriptor handle(openRoot(root));
        if (!handle.isValid())
            report(root, entry, errno);
        return handle;
    }

    int openRoot(const Node &root) const
    {
        return openDirectory(m_options.openDirectory, AT_FDCWD, root.name.c_str(),
                             m_options.followRootSymlink ? 0 : O_NOFOLLOW);
    }

    // Opens a folder relative to the one holding it: its kept descriptor, or else that folder reopened.
    FileDescriptor openBelowParent(Node &folder)
    {
        Node &parent = *folder.parent;
        FileDescriptor reopened;
        int holder = parent.kept.get();
        if (holder < 0) {
            reopened = reopen(parent);
            holder = reopened.get();
        }
        FileDescriptor handle(
            holder < 0 ? -1
                       : openDirectory(m_options.openDirectory, holder, folder.name.c_str(), O_NOFOLLOW));
        const int error = errno;
        // The last folder below to open itself closes the holder.
        if (parent.unopened.fetch_sub(1, std::memory_order_acq_rel) == 1 && parent.kept.isValid()) {
            parent.kept = FileDescriptor();
            m_kept.fetch_sub(1, std::memory_order_relaxed);
        }
        if (!handle.isValid()) {
            const std::string path = pathOf(folder);
            m_callbacks.report(QString::fromUtf8(path.data(), qsizetype(path.size())), error,
                               *folder.findings);
        }
        return handle;
    }

    // A folder reopened from its root's path, beneath the root and without following any link, and checked
    // to be the folder walked before (ESTALE when another has taken its place).
    FileDescriptor reopen(const Node &folder) const
    {
        const Node *root = &folder;
        while (root->parent)
            root = root->parent;
        FileDescriptor handle(openRoot(*root));
        if (root != &folder) {
            const std::size_t skip = root->name.size() + (root->name.back() == '/' ? 0 : 1);
            handle = openBeneathInSteps(std::move(handle), std::string_view(pathOf(folder)).substr(skip));
        }
        struct stat status;
        if (handle.isValid() &&
            (::fstat(handle.get(), &status) != 0 || quint64(status.st_dev) != folder.device ||
             quint64(status.st_ino) != folder.inode)) {
            handle = FileDescriptor();
            errno = ESTALE;
        }
        return handle;
    }

    // Hands the findings of every folder read to the caller, in the order of a depth-first walk.
    void collect()
    {
        struct Place
        {
            Node *folder;
            std::size_t nextChild;
            std::size_t taken;
        };
        std::vector<Place> path;
        for (Node *root : m_roots) {
            path.push_back({root, 0, 0});
            while (!path.empty()) {
                Place &place = path.back();
                Node &folder = *place.folder;
                if (!folder.findings) {
                    path.pop_back();
                    continue;
                }
                if (place.nextChild < folder.children.size()) {
                    const auto [at, child] = folder.children[place.nextChild++];
                    m_callbacks.take(*folder.findings, place.taken, at);
                    place.taken = at;
                    path.push_back({child, 0, 0});
                    continue;
                }
                m_callbacks.take(*folder.findings, place.taken, folder.findings->size());
                folder.findings.reset();
                path.pop_back();
            }
        }
    }

    const FileWalkOptions &m_options;
    const Callbacks &m_callbacks;
    std::stop_token m_stop;
    const int m_threadLimit;
    const int m_keepable;

    std::atomic<int> m_kept{0};
    std::atomic<bool> m_halted{false};

    std::mutex m_mutex; // guards what follows
    std::condition_variable m_changed;
    std::vector<Node *> m_roots;
    std::vector<std::unique_ptr<Node>> m_folders;
    std::vector<Node *> m_queue; // the last one is taken first, so each thread goes deep before wide
    std::size_t m_entries = 0;
    int m_busy = 0;
    int m_threads = 1;
    int m_helpers = 0;
    bool m_ended = false;
    WalkOutcome m_outcome = WalkOutcome::finished;
};

std::string_view ParallelFileWalker::Folders::nameOf(FolderNumber folder) const
{
    const std::size_t begin = folder == 0 ? 0 : m_folders[folder - 1].nameEnd;
    return std::string_view(m_names).substr(begin, m_folders[folder].nameEnd - begin);
}

void ParallelFileWalker::Folders::append(FolderNumber parent, FolderNumber root, std::string_view name)
{
    m_names.append(name);
    m_folders.push_back({parent, root, m_names.size()});
}

const std::string &ParallelFileWalker::Folders::pathOf(FolderNumber folder, std::string &into) const
{
    writePath(
        folder,
        [this](FolderNumber at) {
            return m_folders[at].parent != at ? std::optional(m_folders[at].parent) : std::nullopt;
        },
        [this](FolderNumber at) { return nameOf(at); }, into);
    return into;
}

const std::string &ParallelFileWalker::Folders::pathOf(FolderNumber folder, std::string_view name,
                                                       std::string &into) const
{
    pathOf(folder, into);
    if (into.back() != '/')
        into.push_back('/');
    into.append(name);
    return into;
}

QString ParallelFileWalker::Folders::textPathOf(FolderNumber folder, std::string_view name) const
{
    std::string native;
    pathOf(folder, name, native);
    return QString::fromUtf8(native.data(), qsizetype(native.size()));
}

std::string ParallelFileWalker::Folders::pathBelowRoot(FolderNumber folder, std::string_view name) const
{
    std::string path;
    pathOf(folder, name, path);
    const std::string_view root = nameOf(rootOf(folder));
    return path.substr(root.size() - (!root.empty() && root.back() == '/' ? 1 : 0));
}

ParallelFileWalker::ParallelFileWalker(FileWalkOptions options) : m_options(std::move(options)) {}

int ParallelFileWalker::threadCount() const
{
    return m_options.maximumThreads > 0 ? m_options.maximumThreads : QThread::idealThreadCount();
}

WalkOutcome ParallelFileWalker::run(const QStringList &roots, const Callbacks &callbacks,
                                    std::stop_token stop, Folders &folders) const
{
    Walk walk(m_options, callbacks, std::move(stop), threadCount());
    return walk.run(roots, folders);
}

} // namespace tovrel
