#pragma once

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

    // A folder the walk read: its path, and the root it lies below by the root's place in the walk's list.
    struct Folder
    {
        std::string path;
        FolderNumber root = 0;

        // The path of an entry found in it, given its name, written to `into` (and answered).
        const std::string &pathOf(std::string_view name, std::string &into) const;
        // The same as text.
        QString textPathOf(std::string_view name) const;
    };

    template <typename Finding> struct Walked
    {
        // Finished, or cancelled with the findings made until then (not all of them earlier in walk order
        // than the last).
        WalkOutcome outcome = WalkOutcome::finished;
        std::vector<Finding> findings; // in walk order
        std::vector<Folder> folders;   // by number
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
            [&walked](std::size_t count) { walked.findings.reserve(count); },
            [&walked](Findings &made, std::size_t from, std::size_t to) {
                auto &items = static_cast<Typed &>(made).items;
                std::move(items.begin() + std::ptrdiff_t(from), items.begin() + std::ptrdiff_t(to),
                          std::back_inserter(walked.findings));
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
    };
    struct Callbacks
    {
        std::function<std::unique_ptr<Findings>()> make;
        std::function<WalkAction(const FileEntry &, FolderNumber, Findings &)> visit;
        std::function<void(const QString &, int, Findings &)> report;
        std::function<void(std::size_t count)> reserve;
        // Moves findings [from, to) of one folder to the end of the result; called in walk order.
        std::function<void(Findings &, std::size_t from, std::size_t to)> take;
    };
    class Walk;

    WalkOutcome run(const QStringList &roots, const Callbacks &callbacks, std::stop_token stop,
                    std::vector<Folder> &folders) const;

    FileWalkOptions m_options;
};

} // namespace tovrel
