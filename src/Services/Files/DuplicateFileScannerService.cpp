#include "Services/Files/DuplicateFileScannerService.h"

#include "Models/PathComponents.h"
#include "Platform/ParallelFileWalker.h"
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

// The first read of a file larger than this; a smaller file is read whole for its partial digest anyway.
constexpr qint64 firstBlockBytes = 4096;

QString baseName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot + 1 < fileName.size() ? fileName.left(dot) : fileName;
}

// What the later stages read of one file the walk found.
struct FoundFile
{
    std::string path; // the bytes the file system holds
    qint64 size = 0;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 modificationTimeNs = 0;

    FileIdentity identity() const { return {device, inode, size}; }
    QString text() const { return QString::fromUtf8(path.data(), qsizetype(path.size())); }
};

// The files of a list whose key another file of the list shares, in their order; `keys` holds the key of
// each, none where it could not be read.
template <typename Key> Indices sharingKeys(const Indices &files, std::span<const std::optional<Key>> keys)
{
    QHash<Key, int> counts;
    for (const std::optional<Key> &key : keys) {
        if (key)
            ++counts[*key];
    }
    Indices sharing;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (keys[i] && counts.value(*keys[i]) > 1)
            sharing.push_back(files[i]);
    }
    return sharing;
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
        const std::vector<std::pair<Sha256Digest, Indices>> matches = filesSharingContents(prefixLists);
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
    // Stage one: every regular file of at least the minimum size, in walk order, roots in their order.
    bool walk()
    {
        QStringList roots;
        for (const UserFileRoots::ScanRoot &root :
             UserFileRoots::distinctRoots(m_service.m_homeDirectory, m_customRoots))
            roots.append(root.path);
        if (m_stop.stop_requested())
            return false;

        FileWalkOptions options;
        options.includeHidden = false;
        options.descendIntoPackages = false;
        options.followRootSymlink = true;
        const ParallelFileWalker::Visitor<FoundFile> visit = [this](const FileEntry &entry,
                                                                    std::vector<FoundFile> &files) {
            if (entry.depth == 0)
                return entry.kind == FileKind::directory ? WalkAction::proceed : WalkAction::skipChildren;
            if (entry.kind == FileKind::symlink || entry.isPackage)
                return WalkAction::skipChildren;
            // An empty file has no contents to share, so it is never anybody's duplicate.
            if (entry.kind == FileKind::file && entry.logicalSize >= m_minSizeBytes && entry.logicalSize > 0)
                files.push_back({entry.nativePath, entry.logicalSize, entry.device, entry.inode,
                                 entry.modificationTimeNs});
            return WalkAction::proceed;
        };
        return ParallelFileWalker(std::move(options)).walk(roots, visit, m_visits, m_stop) ==
                   WalkOutcome::finished &&
               !m_stop.stop_requested();
    }

    // Sorting (rather than hashing) keeps this cheap for a hundred thousand files.
    void identifyFiles()
    {
        m_visitsByInode.resize(m_visits.size());
        std::iota(m_visitsByInode.begin(), m_visitsByInode.end(), qsizetype(0));
        std::sort(m_visitsByInode.begin(), m_visitsByInode.end(), [this](qsizetype a, qsizetype b) {
            const FoundFile &x = m_visits[std::size_t(a)];
            const FoundFile &y = m_visits[std::size_t(b)];
            return std::tie(x.device, x.inode, a) < std::tie(y.device, y.inode, b);
        });
        for (std::size_t i = 0; i < m_visitsByInode.size(); ++i) {
            const FoundFile &file = m_visits[std::size_t(m_visitsByInode[i])];
            const FoundFile *previous = i == 0 ? nullptr : &m_visits[std::size_t(m_visitsByInode[i - 1])];
            if (!previous || previous->device != file.device || previous->inode != file.inode)
                m_fileStarts.push_back(qsizetype(i));
        }
        m_fileStarts.push_back(qsizetype(m_visitsByInode.size()));
        m_digests.resize(m_fileStarts.size() - 1);
    }

    qsizetype fileCount() const { return qsizetype(m_digests.size()); }
    std::span<const qsizetype> visitsOf(qsizetype file) const
    {
        const auto begin = m_visitsByInode.begin() + m_fileStarts[std::size_t(file)];
        return {begin, m_visitsByInode.begin() + m_fileStarts[std::size_t(file) + 1]};
    }
    const FoundFile &foundOf(qsizetype file) const { return m_visits[std::size_t(visitsOf(file).front())]; }
    qint64 sizeOf(qsizetype file) const { return foundOf(file).size; }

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
    std::vector<std::pair<Sha256Digest, Indices>> byDigest(const Indices &files) const
    {
        QHash<Sha256Digest, std::size_t> index;
        std::vector<std::pair<Sha256Digest, Indices>> lists;
        for (const qsizetype file : files) {
            const std::optional<Sha256Digest> &digest = m_digests[std::size_t(file)];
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

    template <typename Digest>
    std::vector<std::optional<Digest>>
    digestsOf(const Indices &files, const std::function<std::optional<Digest>(const FoundFile &)> &digest)
    {
        return mapInParallel<std::optional<Digest>>(m_pool, files, [&](qsizetype file) {
            return m_stop.stop_requested() ? std::nullopt : digest(foundOf(file));
        });
    }

    void computeDigests(const Indices &files,
                        const std::function<std::optional<Sha256Digest>(const FoundFile &)> &digest)
    {
        const auto digests = digestsOf(files, digest);
        for (std::size_t i = 0; i < files.size(); ++i)
            m_digests[std::size_t(files[i])] = digests[i];
    }

    // Of each list of files larger than the first block, those whose first 4,096 bytes another file of the
    // list shares, and every file of the other lists. Files that differ there differ in their first 65,536
    // bytes too, so this read only ever saves the dearer one.
    Indices filesSharingFirstBlock(const std::vector<Indices> &sizeLists)
    {
        Indices larger;
        for (const Indices &list : sizeLists) {
            if (sizeOf(list.front()) > firstBlockBytes)
                larger.insert(larger.end(), list.begin(), list.end());
        }
        const std::vector<std::optional<quint64>> blocks =
            digestsOf<quint64>(larger, [this](const FoundFile &file) {
                return FileDigest::xxh3OfPrefix(file.path, file.identity(), firstBlockBytes,
                                                m_service.m_read);
            });
        Indices candidates;
        std::span<const std::optional<quint64>> rest(blocks);
        for (const Indices &list : sizeLists) {
            if (sizeOf(list.front()) <= firstBlockBytes) {
                candidates.insert(candidates.end(), list.begin(), list.end());
                continue;
            }
            const Indices sharing = sharingKeys(list, rest.first(list.size()));
            rest = rest.subspan(list.size());
            candidates.insert(candidates.end(), sharing.begin(), sharing.end());
        }
        return candidates;
    }

    // Stage two: digests of the first 65,536 bytes. A file no longer than that is read once, whole, and
    // that digest is also its full digest.
    std::vector<Indices> filesSharingPrefix(const std::vector<Indices> &sizeLists)
    {
        computeDigests(filesSharingFirstBlock(sizeLists), [this](const FoundFile &file) {
            return FileDigest::sha256OfPrefix(file.path, file.identity(), partialDigestBytes,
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
    std::vector<std::pair<Sha256Digest, Indices>>
    filesSharingContents(const std::vector<Indices> &prefixLists)
    {
        Indices files;
        for (const Indices &list : prefixLists) {
            if (sizeOf(list.front()) > partialDigestBytes)
                files.insert(files.end(), list.begin(), list.end());
        }
        computeDigests(files, [this](const FoundFile &file) {
            return FileDigest::sha256OfContents(file.path, file.identity(), m_stop, m_service.m_read);
        });
        std::vector<std::pair<Sha256Digest, Indices>> matches;
        for (const Indices &list : prefixLists) {
            for (auto &match : byDigest(list)) {
                if (match.second.size() > 1)
                    matches.push_back(std::move(match));
            }
        }
        return matches;
    }

    // Only paths that would be offered need the guard's verdict, so it is asked last, in parallel. Each file
    // keeps the first of its paths, in walk order, that the guard allows. The groups are made and their
    // copies ranked in parallel too, in the order of the matches.
    QList<DuplicateFileGroup>
    groupsOfAllowedPaths(const std::vector<std::pair<Sha256Digest, Indices>> &matches)
    {
        Indices toJudge;
        for (const auto &[digest, files] : matches) {
            for (const qsizetype file : files)
                toJudge.insert(toJudge.end(), visitsOf(file).begin(), visitsOf(file).end());
        }
        const StaleFileContext context{m_customRoots};
        const std::vector<char> verdicts = mapInParallel<char>(m_pool, toJudge, [&](qsizetype visit) -> char {
            return !m_stop.stop_requested() &&
                   m_guard.validateTrashOperation(m_visits[std::size_t(visit)].text(), context).isAllowed();
        });
        std::vector<char> allowed(m_visits.size(), 0);
        for (std::size_t i = 0; i < toJudge.size(); ++i)
            allowed[std::size_t(toJudge[i])] = verdicts[i];

        // Each group's copies as found, then the walk's records let go before the groups are made.
        struct Found
        {
            const Sha256Digest *digest = nullptr;
            qint64 size = 0;
            QList<DuplicateFileCandidate> candidates;
        };
        std::vector<std::pair<const Sha256Digest *, Indices>> kept;
        for (const auto &[digest, files] : matches) {
            Indices visits;
            for (const qsizetype file : files) {
                const auto each = visitsOf(file);
                const auto first = std::find_if(each.begin(), each.end(), [&](qsizetype visit) {
                    return allowed[std::size_t(visit)] != 0;
                });
                if (first != each.end())
                    visits.push_back(*first);
            }
            if (visits.size() < 2)
                continue;
            std::sort(visits.begin(), visits.end());
            kept.emplace_back(&digest, std::move(visits));
        }
        const std::vector<Found> found = mapInParallel<Found>(m_pool, kept, [this](const auto &group) {
            Found each{group.first, m_visits[std::size_t(group.second.front())].size, {}};
            each.candidates.reserve(qsizetype(group.second.size()));
            for (const qsizetype visit : group.second) {
                const FoundFile &file = m_visits[std::size_t(visit)];
                each.candidates.append(
                    {file.text(), FileEntry::dateFromNanoseconds(file.modificationTimeNs)});
            }
            return each;
        });
        releaseWalk();
        std::vector<DuplicateFileGroup> groups =
            mapInParallel<DuplicateFileGroup>(m_pool, found, [](const Found &group) {
                const QString digest = group.digest->text();
                return DuplicateFileGroup{digest, digest, group.size,
                                          rankOriginalFirst(group.candidates, group.size)};
            });
        return QList<DuplicateFileGroup>(std::make_move_iterator(groups.begin()),
                                         std::make_move_iterator(groups.end()));
    }

    void releaseWalk()
    {
        std::vector<FoundFile>().swap(m_visits);
        Indices().swap(m_visitsByInode);
        Indices().swap(m_fileStarts);
        std::vector<std::optional<Sha256Digest>>().swap(m_digests);
    }

    const DuplicateFileScannerService &m_service;
    const PathSafetyGuard m_guard;
    const QStringList &m_customRoots;
    qint64 m_minSizeBytes;
    std::stop_token m_stop;
    QThreadPool m_pool;
    std::vector<FoundFile> m_visits;
    Indices m_visitsByInode;
    Indices m_fileStarts; // where each file's visits begin in m_visitsByInode, and one past the last
    std::vector<std::optional<Sha256Digest>> m_digests;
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
