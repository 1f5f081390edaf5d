#pragma once

#include "Platform/BlockList.h"
#include "Platform/FileWalker.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tovrel {

// The walk of FileWalker on several threads, for the scans of whole folder trees. Every folder is one piece
// of work: listed and described by one thread, its folders handed on to whichever thread is free, each
// opened relative to the descriptor of the folder that holds it. The visitor and the error handler are called
// on those threads at once, each with the findings of the folder being read; the findings then come back
// in the order one thread walking depth first would have made them, so callers see the serial walk's order.
// Options, entries, errors and the descriptor budget are those of FileWalker; one thread works alone until
// the walk has proved big enough to share.
class ParallelFileWalker
{
public:
    // The folder an entry was found in, numbered within one walk; a root's own entry is in the root.
    using FolderNumber = std::uint32_t;

    template <typename Finding>
    using Visitor = std::function<WalkAction(const FileEntry &entry, FolderNumber folder,
                                             std::vector<Finding> &findings)>;
    template <typename Finding>
    using ErrorHandler =
        std::function<void(const QString &path, int errorNumber, std::vector<Finding> &findings)>;

    // The folders a walk read, by number. Each knows the folder holding it and its own name (a root, its
    // whole path), so a tree of any depth takes room in proportion to its folders; a whole path is made
    // only when asked for. A folder is numbered after the one holding it.
    class Folders
    {
    public:
        std::size_t size() const { return m_folders.size(); }
        // The number of the root a folder lies below; a root's own.
        FolderNumber rootOf(FolderNumber folder) const { return m_folders[folder].root; }

        // The path of a folder, written to `into` (and answered).
        const std::string &pathOf(FolderNumber folder, std::string &into) const;
        // The path of an entry found in a folder, given its name.
        const std::string &pathOf(FolderNumber folder, std::string_view name, std::string &into) const;
        QString textPathOf(FolderNumber folder, std::string_view name) const;
        // What follows its root's path in the path of an entry found in a folder: "/name", "/sub/name".
        std::string pathBelowRoot(FolderNumber folder, std::string_view name) const;

        // The next folder: a root (its own number as parent) or one below `parent`.
        void append(FolderNumber parent, FolderNumber root, std::string_view name);

    private:
        struct Folder
        {
            FolderNumber parent = 0; // its own number for a root
            FolderNumber root = 0;
            std::size_t nameEnd =
                0; // its name ends here in m_names, and begins where the previous one's ends
        };
        std::string_view nameOf(FolderNumber folder) const;

        std::vector<Folder> m_folders;
        std::string m_names;
    };

    template <typename Finding> struct Walked
    {
        // Finished, or cancelled with the findings made until then (not all of them earlier in walk order
        // than the last).
        WalkOutcome outcome = WalkOutcome::finished;
        BlockList<Finding> findings; // in walk order
        Folders folders;
    };

    explicit ParallelFileWalker(FileWalkOptions options = {});

    // Walks each root (depth 0) and, when it is a directory, everything below it. The stop token is checked
    // before every entry; a visitor answering stop ends the walk as a stop request does. A root that cannot
    // be described is reported and passed over.
    template <typename Finding>
    Walked<Finding> walk(const QStringList &roots, const Visitor<Finding> &visit, std::stop_token stop = {},
                         const ErrorHandler<Finding> &onError = {}) const
    {
        struct Typed final : Findings
        {
            std::vector<Finding> items;
            std::size_t size() const override { return items.size(); }
            void shrink() override { items.shrink_to_fit(); }
        };
        Walked<Finding> walked;
        const Callbacks callbacks{
            [] { return std::make_unique<Typed>(); },
            [&visit](const FileEntry &entry, FolderNumber folder, Findings &made) {
                return visit(entry, folder, static_cast<Typed &>(made).items);
            },
            [&onError](const QString &path, int errorNumber, Findings &made) {
                if (onError)
                    onError(path, errorNumber, static_cast<Typed &>(made).items);
            },
            [&walked](Findings &made, std::size_t from, std::size_t to) {
                auto &items = static_cast<Typed &>(made).items;
                for (std::size_t item = from; item < to; ++item)
                    walked.findings.push_back(std::move(items[item]));
            },
        };
        walked.outcome = run(roots, callbacks, std::move(stop), walked.folders);
        return walked;
    }

    // Threads a walk may use: the option, or one per processor this process may run on.
    int threadCount() const;

private:
    // One folder's findings, whatever the walk collects.
    struct Findings
    {
        virtual ~Findings() = default;
        virtual std::size_t size() const = 0;
        // Gives back the room kept for more, once the folder is read.
        virtual void shrink() = 0;
    };
    struct Callbacks
    {
        std::function<std::unique_ptr<Findings>()> make;
        std::function<WalkAction(const FileEntry &, FolderNumber, Findings &)> visit;
        std::function<void(const QString &, int, Findings &)> report;
        // Moves findings [from, to) of one folder to the end of the result; called in walk order, and each
        // folder's findings are let go once all are taken.
        std::function<void(Findings &, std::size_t from, std::size_t to)> take;
    };
    class Walk;

    WalkOutcome run(const QStringList &roots, const Callbacks &callbacks, std::stop_token stop,
                    Folders &folders) const;

    FileWalkOptions m_options;
};

} // namespace tovrel
