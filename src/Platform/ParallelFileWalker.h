#pragma once

#include "Platform/FileWalker.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <iterator>
#include <memory>
#include <stop_token>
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
    template <typename Finding>
    using Visitor = std::function<WalkAction(const FileEntry &entry, std::vector<Finding> &findings)>;
    template <typename Finding>
    using ErrorHandler =
        std::function<void(const QString &path, int errorNumber, std::vector<Finding> &findings)>;

    explicit ParallelFileWalker(FileWalkOptions options = {});

    // Walks each root (depth 0) and, when it is a directory, everything below it, and appends the findings
    // of all roots to `findings` in walk order. The stop token is checked before every entry; a visitor
    // answering stop ends the walk as a stop request does. Answers finished, or cancelled with the findings
    // made until then (not all of them earlier in walk order than the last). A root that cannot be described
    // is reported and passed over.
    template <typename Finding>
    WalkOutcome walk(const QStringList &roots, const Visitor<Finding> &visit, std::vector<Finding> &findings,
                     std::stop_token stop = {}, const ErrorHandler<Finding> &onError = {}) const
    {
        struct Typed final : Findings
        {
            std::vector<Finding> items;
            std::size_t size() const override { return items.size(); }
        };
        const Callbacks callbacks{
            [] { return std::make_unique<Typed>(); },
            [&visit](const FileEntry &entry, Findings &made) {
                return visit(entry, static_cast<Typed &>(made).items);
            },
            [&onError](const QString &path, int errorNumber, Findings &made) {
                if (onError)
                    onError(path, errorNumber, static_cast<Typed &>(made).items);
            },
            [&findings](std::size_t count) { findings.reserve(findings.size() + count); },
            [&findings](Findings &made, std::size_t from, std::size_t to) {
                auto &items = static_cast<Typed &>(made).items;
                std::move(items.begin() + std::ptrdiff_t(from), items.begin() + std::ptrdiff_t(to),
                          std::back_inserter(findings));
            },
        };
        return run(roots, callbacks, std::move(stop));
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
        std::function<WalkAction(const FileEntry &, Findings &)> visit;
        std::function<void(const QString &, int, Findings &)> report;
        std::function<void(std::size_t count)> reserve;
        // Moves findings [from, to) of one folder to the end of the result; called in walk order.
        std::function<void(Findings &, std::size_t from, std::size_t to)> take;
    };
    class Walk;

    WalkOutcome run(const QStringList &roots, const Callbacks &callbacks, std::stop_token stop) const;

    FileWalkOptions m_options;
};

} // namespace tovrel
