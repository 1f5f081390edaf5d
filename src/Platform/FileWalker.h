#pragma once

#include "Platform/FileEntry.h"
#include "Platform/NoAccessTimeOpen.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <stop_token>

class QThreadPool;

namespace tovrel {

enum class WalkAction {
    proceed,      // go on; a directory's children follow it
    skipChildren, // go on, but do not enter this directory
    stop,         // end the walk now
};

enum class WalkOutcome {
    finished,       // every reachable entry was visited (unreadable folders were reported and passed over)
    stopped,        // the visitor asked to stop
    cancelled,      // the stop token was triggered; what was visited so far stands
    rootUnreadable, // the root could not be described (missing, refused); reported to the error handler
};

// Opens a directory as openat(2) does; tests inject refusals with it, since permission bits do not stop a
// privileged process.
using DirectoryOpener = OpenAtFunction;

struct FileWalkOptions
{
    bool includeHidden = true;       // entries whose names begin with a dot (the root is always visited)
    bool descendIntoPackages = true; // enter bundle folders below the root (the root is always entered)
    bool reportSymlinks = true;      // visit links as entries; they are never followed below the root
    bool followRootSymlink = false;  // when the root itself is a link, walk what it points to
    // A name that is not valid UTF-8 has no path of its own as text (decoding it could give the path of
    // another entry), so such an entry is reported (EILSEQ) and passed over with all it holds. A walk that
    // only adds up sizes may take it.
    bool includeUndecodableNames = false;
    // Most folders held open at once. Beyond it the shallowest are closed and reopened, component by
    // component from the deepest one still held, when their next entry is due; so a tree of any depth is
    // walked whole within any descriptor limit. At least 2.
    int maximumOpenFolders = 32;
    // The parallel walk only: most threads walking at once (0: one per processor this process may use), the
    // entries walked before a second thread is asked to help (a smaller walk is over sooner alone), and the
    // pool the helpers come from (none: the global one).
    int maximumThreads = 0;
    int entriesBeforeHelp = 2048;
    QThreadPool *pool = nullptr;

    DirectoryOpener openDirectory; // empty: openat itself

    // Whether a walk goes below an entry the visitor answered `action` for. The root is entered even when it
    // is a package.
    bool entersBelow(const FileEntry &entry, WalkAction action) const
    {
        return entry.kind == FileKind::directory && action == WalkAction::proceed &&
               (descendIntoPackages || !entry.isPackage || entry.depth == 0);
    }
};

// The one walk over the file system that every scanner shares: depth first, in the order the directory
// lists its entries, never crossing a symbolic link below the root, never changing an access date.
class FileWalker
{
public:
    using Visitor = std::function<WalkAction(const FileEntry &entry)>;
    // Called for a directory that cannot be opened, listed or reopened, for an entry that cannot be
    // described, for an undecodable name (EILSEQ), and for a folder on a kernel file system (EXDEV), which is
    // never entered, be it the root or below it.
    using ErrorHandler = std::function<void(const QString &path, int errorNumber)>;

    explicit FileWalker(FileWalkOptions options = {});

    // Visits the root (depth 0) and, when it is a directory, everything below it. The stop token is checked
    // before every entry. The entry passed to the visitor is only valid during the call.
    WalkOutcome walk(const QString &root, const Visitor &visit, std::stop_token stop = {},
                     const ErrorHandler &onError = {}) const;

    // The names in a directory, in the order it lists them, hidden ones included and undecodable ones left
    // out; nothing is described, so this is the cheap way to look for a name. None when the directory
    // cannot be opened or read.
    static std::optional<QStringList> names(const QString &directory,
                                            const DirectoryOpener &openDirectory = {});
    // The same for a directory the caller opened (and keeps).
    static std::optional<QStringList> names(int directoryDescriptor);

    // Describes one item, whatever the length of its path; errorNumber receives errno on failure when given.
    static std::optional<FileEntry> entryAt(const QString &path, bool followSymlink = false,
                                            int *errorNumber = nullptr);
    // Describes the item the caller opened (O_PATH will do), under the path given.
    static std::optional<FileEntry> entryOf(int descriptor, const QString &path);

private:
    FileWalkOptions m_options;
};

} // namespace tovrel
