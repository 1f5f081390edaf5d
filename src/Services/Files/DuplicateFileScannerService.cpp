#include "Services/Files/DuplicateFileScannerService.h"

#include "Models/PathComponents.h"
#include "Platform/FileWalker.h"
#include "Platform/PathForms.h"
#include "Platform/UserFileRoots.h"
#include "Platform/VisibleCharacterCount.h"
#include "Services/Files/ParallelMap.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <tuple>
#include <vector>

namespace tovrel {

namespace {

using Indices = std::vector<qsizetype>;

QString baseName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot + 1 < fileName.size() ? fileName.left(dot) : fileName;
}

} // namespace

// One scan's working data. A file is an inode: the paths that reach it (a folder walked through two roots,
// hard links) are its visits, its contents are hashed once, and it is never a duplicate of itself.
class DuplicateFileScannerService::Scan
{
public:
    Scan(const DuplicateFileScannerService &service, const QStringList &customRoots, qint64 minSizeBytes,
         std::stop_token stop)
        : m_service(service), m_guard(service.m_safetyGuard.renewed()), m_customRoots(customRoots),
          m_minSizeBytes(minSizeBytes), m_stop(std::move(stop))
    {
        m_pool.setMaxThreadCount(QThread::idealThreadCount());
    }

    // Empty once stopped.
    QList<DuplicateFileGroup> run()
    {
        if (!walk())
            return {};
        identifyFiles();
        const std::vector<Indices> sizeLists = filesSharingSize();
        const std::vector<Indices> prefixLists = filesSharingPrefix(sizeLists);
        if (m_stop.stop_requested())
            return {};
        const std::vector<std::pair<QString, Indices>> matches = filesSharingContents(prefixLists);
        if (m_stop.stop_requested())
            return {};
        QList<DuplicateFileGroup> groups = groupsOfAllowedPaths(matches);
        if (m_stop.stop_requested())
            return {};
        std::stable_sort(groups.begin(), groups.end(),
                         [](const DuplicateFileGroup &a, const DuplicateFileGroup &b) {
                             if (a.reclaimableBytes() != b.reclaimableBytes())
                                 return a.reclaimableBytes() > b.reclaimableBytes();
                             return a.fileSizeBytes > b.fileSizeBytes;
                         });
        return groups;
    }

private:
    // Stage one: every regular file of at least the minimum size, in walk order. The roots are walked side
    // by side and their files put back in root order.
    bool walk()
    {
        const std::vector<UserFileRoots::ScanRoot> roots =
            UserFileRoots::distinctRoots(m_service.m_homeDirectory, m_customRoots);
        if (m_stop.stop_requested())
            return false;

        FileWalkOptions options;
        options.includeHidden = false;
        options.descendIntoPackages = false;
        options.followRootSymlink = true;
        const FileWalker walker(std::move(options));
        // None for a walk that was cancelled.
        std::vector<std::optional<std::vector<FileEntry>>> found =
            mapInParallel<std::optional<std::vector<FileEntry>>>(
                m_pool, roots,
                [&](const UserFileRoots::ScanRoot &root) -> std::optional<std::vector<FileEntry>> {
                    std::vector<FileEntry> files;
                    const auto visit = [&](const FileEntry &entry) {
                        if (entry.depth == 0)
                            return entry.kind == FileKind::directory ? WalkAction::proceed
                                                                     : WalkAction::skipChildren;
                        if (entry.kind == FileKind::symlink || entry.isPackage)
                            return WalkAction::skipChildren;
                        // An empty file has no contents to share, so it is never anybody's duplicate.
                        if (entry.kind == FileKind::file && entry.logicalSize >= m_minSizeBytes &&
                            entry.logicalSize > 0)
                            files.push_back(entry);
                        return WalkAction::proceed;
                    };
                    if (walker.walk(root.path, visit, m_stop) == WalkOutcome::cancelled)
                        return std::nullopt;
                    return files;
                });
        if (m_stop.stop_requested() ||
            std::any_of(found.cbegin(), found.cend(), [](const auto &files) { return !files.has_value(); }))
            return false;
        for (std::optional<std::vector<FileEntry>> &files : found)
            std::move(files->begin(), files->end(), std::back_inserter(m_visits));
        return true;
    }

    // Sorting (rather than hashing) keeps this cheap for a hundred thousand files.
    void identifyFiles()
    {
        m_visitsByInode.resize(m_visits.size());
        std::iota(m_visitsByInode.begin(), m_visitsByInode.end(), qsizetype(0));
        std::sort(m_visitsByInode.begin(), m_visitsByInode.end(), [this](qsizetype a, qsizetype b) {
            const FileEntry &x = m_visits[std::size_t(a)];
            const FileEntry &y = m_visits[std::size_t(b)];
            return std::tie(x.device, x.inode, a) < std::tie(y.device, y.inode, b);
        });
        for (std::size_t i = 0; i < m_visitsByInode.size(); ++i) {
            const FileEntry &entry = m_visits[std::size_t(m_visitsByInode[i])];
            if (i == 0 || !sameInode(entry, m_visits[std::size_t(m_visitsByInode[i - 1])]))
                m_fileStarts.push_back(qsizetype(i));
        }
        m_fileStarts.push_back(qsizetype(m_visitsByInode.size()));
        m_digests.resize(m_fileStarts.size() - 1);
    }

    static bool sameInode(const FileEntry &a, const FileEntry &b)
    {
        return a.device == b.device && a.inode == b.inode;
    }

    qsizetype fileCount() const { return qsizetype(m_digests.size()); }
    std::span<const qsizetype> visitsOf(qsizetype file) const
    {
        const auto begin = m_visitsByInode.begin() + m_fileStarts[std::size_t(file)];
        return {begin, m_visitsByInode.begin() + m_fileStarts[std::size_t(file) + 1]};
    }
    const FileEntry &entryOf(qsizetype file) const { return m_visits[std::size_t(visitsOf(file).front())]; }
    qint64 sizeOf(qsizetype file) const { return entryOf(file).logicalSize; }

    // Lists of two or more files of equal size, smaller sizes first, each in walk order.
    std::vector<Indices> filesSharingSize() const
    {
        Indices files(static_cast<std::size_t>(fileCount()));
        std::iota(files.begin(), files.end(), qsizetype(0));
        std::sort(files.begin(), files.end(), [this](qsizetype a, qsizetype b) {
            return std::pair(sizeOf(a), visitsOf(a).front()) < std::pair(sizeOf(b), visitsOf(b).front());
        });
        std::vector<Indices> lists;
        for (auto begin = files.begin(); begin != files.end();) {
            const auto end = std::find_if(begin, files.end(),
                                          [&](qsizetype file) { return sizeOf(file) != sizeOf(*begin); });
            if (end - begin > 1)
                lists.emplace_back(begin, end);
            begin = end;
        }
        return lists;
    }

    // The files of a list that have a digest, by digest, in the order each digest first appears.
    std::vector<std::pair<QString, Indices>> byDigest(const Indices &files) const
    {
        QHash<QString, std::size_t> index;
        std::vector<std::pair<QString, Indices>> lists;
        for (const qsizetype file : files) {
            const std::optional<QString> &digest = m_digests[std::size_t(file)];
            if (!digest)
                continue;
            const auto found = index.constFind(*digest);
            if (found == index.constEnd()) {
                index.insert(*digest, lists.size());
                lists.push_back({*digest, {file}});
            } else {
                lists[*found].second.push_back(file);
            }
        }
        return lists;
    }

    void computeDigests(const Indices &files,
                        const std::function<std::optional<QString>(const FileEntry &)> &digest)
    {
        const auto digests = mapInParallel<std::optional<QString>>(m_pool, files, [&](qsizetype file) {
            return m_stop.stop_requested() ? std::nullopt : digest(entryOf(file));
        });
        for (std::size_t i = 0; i < files.size(); ++i)
            m_digests[std::size_t(files[i])] = digests[i];
    }

    static FileIdentity identityOf(const FileEntry &entry)
    {
        return {entry.device, entry.inode, entry.logicalSize};
    }

    // Stage two: digests of the first 65,536 bytes. A file no longer than that is read once, whole, and
    // that digest is also its full digest.
    std::vector<Indices> filesSharingPrefix(const std::vector<Indices> &sizeLists)
    {
        Indices files;
        for (const Indices &list : sizeLists)
            files.insert(files.end(), list.begin(), list.end());
        computeDigests(files, [this](const FileEntry &entry) {
            return FileDigest::sha256OfPrefix(entry.path(), identityOf(entry), partialDigestBytes,
                                              m_service.m_read);
        });
        std::vector<Indices> prefixLists;
        for (const Indices &list : sizeLists) {
            for (auto &[digest, sharing] : byDigest(list)) {
                if (sharing.size() > 1)
                    prefixLists.push_back(std::move(sharing));
            }
        }
        return prefixLists;
    }

    // Stage three: whole-content digests where a size and a partial digest are shared.
    std::vector<std::pair<QString, Indices>> filesSharingContents(const std::vector<Indices> &prefixLists)
    {
        Indices files;
        for (const Indices &list : prefixLists) {
            if (sizeOf(list.front()) > partialDigestBytes)
                files.insert(files.end(), list.begin(), list.end());
        }
        computeDigests(files, [this](const FileEntry &entry) {
            return FileDigest::sha256OfContents(entry.path(), identityOf(entry), m_stop, m_service.m_read);
        });
        std::vector<std::pair<QString, Indices>> matches;
        for (const Indices &list : prefixLists) {
            for (auto &match : byDigest(list)) {
                if (match.second.size() > 1)
                    matches.push_back(std::move(match));
            }
        }
        return matches;
    }

    // Only paths that would be offered need the guard's verdict, so it is asked last, in parallel. Each file
    // keeps the first of its paths, in walk order, that the guard allows.
    QList<DuplicateFileGroup> groupsOfAllowedPaths(const std::vector<std::pair<QString, Indices>> &matches)
    {
        Indices toJudge;
        for (const auto &[digest, files] : matches) {
            for (const qsizetype file : files)
                toJudge.insert(toJudge.end(), visitsOf(file).begin(), visitsOf(file).end());
        }
        const StaleFileContext context{m_customRoots};
        const std::vector<char> verdicts = mapInParallel<char>(m_pool, toJudge, [&](qsizetype visit) -> char {
            return !m_stop.stop_requested() &&
                   m_guard.validateTrashOperation(m_visits[std::size_t(visit)].path(), context).isAllowed();
        });
        std::vector<char> allowed(m_visits.size(), 0);
        for (std::size_t i = 0; i < toJudge.size(); ++i)
            allowed[std::size_t(toJudge[i])] = verdicts[i];

        QList<DuplicateFileGroup> groups;
        for (const auto &[digest, files] : matches) {
            Indices kept;
            for (const qsizetype file : files) {
                const auto visits = visitsOf(file);
                const auto first = std::find_if(visits.begin(), visits.end(), [&](qsizetype visit) {
                    return allowed[std::size_t(visit)] != 0;
                });
                if (first != visits.end())
                    kept.push_back(*first);
            }
            if (kept.size() < 2)
                continue;
            std::sort(kept.begin(), kept.end());
            QList<DuplicateFileCandidate> candidates;
            for (const qsizetype visit : kept) {
                const FileEntry &entry = m_visits[std::size_t(visit)];
                candidates.append({entry.path(), entry.modificationDate()});
            }
            const qint64 size = m_visits[std::size_t(kept.front())].logicalSize;
            groups.append({digest, digest, size, rankOriginalFirst(candidates, size)});
        }
        return groups;
    }

    const DuplicateFileScannerService &m_service;
    const PathSafetyGuard m_guard;
    const QStringList &m_customRoots;
    qint64 m_minSizeBytes;
    std::stop_token m_stop;
    QThreadPool m_pool;
    std::vector<FileEntry> m_visits;
    Indices m_visitsByInode;
    Indices m_fileStarts; // where each file's visits begin in m_visitsByInode, and one past the last
    std::vector<std::optional<QString>> m_digests;
};

DuplicateFileScannerService::DuplicateFileScannerService(const QString &homeDirectory,
                                                         std::optional<PathSafetyGuard> safetyGuard,
                                                         FileDigest::ReadFunction read)
    : m_homeDirectory(PathForms::standardized(homeDirectory)),
      m_safetyGuard(safetyGuard ? std::move(*safetyGuard) : PathSafetyGuard(m_homeDirectory)),
      m_read(std::move(read))
{}

QStringList DuplicateFileScannerService::defaultScanRoots() const
{
    return UserFileRoots::defaultRoots(m_homeDirectory);
}

QList<DuplicateFileGroup> DuplicateFileScannerService::scanDuplicates(const QStringList &customRoots,
                                                                      qint64 minSizeBytes,
                                                                      std::stop_token stop) const
{
    return Scan(*this, customRoots, minSizeBytes, std::move(stop)).run();
}

QList<DuplicateFileCopy>
DuplicateFileScannerService::rankOriginalFirst(const QList<DuplicateFileCandidate> &candidates,
                                               qint64 sizeBytes)
{
    struct Ranked
    {
        const DuplicateFileCandidate *candidate;
        QString name;
        bool looksLikeDuplicate;
        qsizetype nameLength;
        qint64 dateKey; // a missing date counts as the distant future
    };
    std::vector<Ranked> ranked;
    for (const DuplicateFileCandidate &candidate : candidates) {
        const QString name = lastPathComponent(candidate.url);
        ranked.push_back({&candidate, name, looksLikeDuplicateSuffix(baseName(name)),
                          visibleCharacterCount(name),
                          candidate.modifiedDate ? candidate.modifiedDate->toMSecsSinceEpoch()
                                                 : std::numeric_limits<qint64>::max()});
    }
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.looksLikeDuplicate != b.looksLikeDuplicate)
            return b.looksLikeDuplicate;
        if (a.nameLength != b.nameLength)
            return a.nameLength < b.nameLength;
        return a.dateKey < b.dateKey;
    });

    QList<DuplicateFileCopy> copies;
    for (std::size_t position = 0; position < ranked.size(); ++position) {
        const DuplicateFileCandidate &candidate = *ranked[position].candidate;
        copies.append({candidate.url, candidate.url, ranked[position].name,
                       deletingLastPathComponent(candidate.url), sizeBytes, candidate.modifiedDate,
                       position == 0, position != 0});
    }
    return copies;
}

bool DuplicateFileScannerService::looksLikeDuplicateSuffix(const QString &baseName)
{
    // Unicode-aware, as names are: any white space and any decimal digit count.
    static const QRegularExpression numberedInParentheses(QStringLiteral("\\s\\(\\d+\\)$"),
                                                          QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression hyphenNumbered(QStringLiteral("-\\d+$"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
    const QString name = baseName.toLower();
    return name.endsWith(QLatin1String(" copy")) || name.contains(QLatin1String(" copy ")) ||
           numberedInParentheses.match(name).hasMatch() ||
           (hyphenNumbered.match(name).hasMatch() && visibleCharacterCount(name) > 8);
}

} // namespace tovrel
