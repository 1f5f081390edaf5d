#include "Services/Files/DuplicateFileScannerService.h"

#include "Models/PathComponents.h"
#include "Platform/FileIdentityAt.h"
#include "Platform/ParallelFileWalker.h"
#include "Platform/PathForms.h"
#include "Platform/VisibleCharacterCount.h"
#include "Services/Files/IndexLists.h"
#include "Services/Files/LocalDates.h"
#include "Services/Files/ParallelMap.h"
#include "Services/Files/ScanThreads.h"

#include <QHash>
#include <QRegularExpression>
#include <QThreadPool>

#include <malloc.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace tovrel {

namespace {

using Index = IndexLists::Index;
using Indices = std::vector<Index>;

// The first read of a file larger than this; a smaller file is read whole for its partial digest anyway.
constexpr qint64 firstBlockBytes = 4096;
constexpr Index noDigest = std::numeric_limits<Index>::max();

QString baseName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot + 1 < fileName.size() ? fileName.left(dot) : fileName;
}

// The files of a list whose key another file of the list shares, in their order; `keys` holds the key of
// each, none where it could not be read.
template <typename Key>
Indices sharingKeys(std::span<const Index> files, std::span<const std::optional<Key>> keys)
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

std::vector<std::size_t> numbersBelow(std::size_t count)
{
    std::vector<std::size_t> numbers(count);
    std::iota(numbers.begin(), numbers.end(), std::size_t(0));
    return numbers;
}

} // namespace

// One scan's working data. A file is an inode: the paths that reach it (a folder walked through two roots,
// hard links) are its visits, its contents are hashed once, and it is never a duplicate of itself.
class DuplicateFileScannerService::Scan
{
public:
    Scan(const DuplicateFileScannerService &service, const QStringList &customRoots, std::stop_token stop)
        : m_service(service), m_guard(service.m_safetyGuard.renewed()), m_customRoots(customRoots),
          m_stop(std::move(stop))
    {}

    // Empty once stopped, or when the walk did not finish.
    QList<DuplicateFileGroup> run(const UserFolderWalk::Found &walk, int reader)
    {
        if (!take(walk, reader))
            return {};
        identifyFiles();
        const IndexLists prefixLists = filesSharingPrefix(filesSharingSize());
        if (m_stop.stop_requested())
            return {};
        const Matches matches = filesSharingContents(prefixLists);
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

    qint64 unreadableCount() const { return m_unreadable; }

    // The same for a walk that this scan alone reads: its records go as soon as the groups' copies are
    // found.
    QList<DuplicateFileGroup> run(UserFolderWalk::Found &&walk)
    {
        m_ownWalk = &walk;
        return run(walk, 0);
    }

private:
    // Lists of files with one full digest each.
    struct Matches
    {
        IndexLists files;
        std::vector<Sha256Digest> digests;
    };

    // Stage one: every regular file of at least the minimum size, in walk order, roots in their order.
    // The walk's records are read where they are.
    bool take(const UserFolderWalk::Found &walk, int reader)
    {
        if (walk.outcome != WalkOutcome::finished || m_stop.stop_requested())
            return false;
        m_walk = &walk;
        m_visits.reserve(
            std::size_t(std::count_if(walk.files.begin(), walk.files.end(),
                                      [&](const WalkedFile &file) { return walk.isKeptBy(file, reader); })));
        for (const WalkedFile &file : walk.files) {
            if (walk.isKeptBy(file, reader))
                m_visits.push_back(&file);
        }
        return true;
    }

    // The path of a visit, made in a buffer of the calling thread and valid until its next call there.
    std::string_view nativePathOf(Index visit) const
    {
        thread_local std::string path;
        const WalkedFile &file = *m_visits[visit];
        return m_walk->folders.pathOf(file.folder, file.name, path);
    }
    QString pathOf(Index visit) const { return m_walk->pathOf(*m_visits[visit]); }

    // Sorting (rather than hashing) keeps this cheap for a hundred thousand files.
    void identifyFiles()
    {
        m_visitsByInode.resize(m_visits.size());
        std::iota(m_visitsByInode.begin(), m_visitsByInode.end(), Index(0));
        std::sort(m_visitsByInode.begin(), m_visitsByInode.end(), [this](Index a, Index b) {
            const WalkedFile &x = *m_visits[a];
            const WalkedFile &y = *m_visits[b];
            return std::tie(x.device, x.inode, a) < std::tie(y.device, y.inode, b);
        });
        for (std::size_t i = 0; i < m_visitsByInode.size(); ++i) {
            const WalkedFile &file = *m_visits[m_visitsByInode[i]];
            const WalkedFile *previous = i == 0 ? nullptr : m_visits[m_visitsByInode[i - 1]];
            if (!previous || previous->device != file.device || previous->inode != file.inode)
                m_fileStarts.push_back(Index(i));
        }
        m_fileStarts.push_back(Index(m_visitsByInode.size()));
        m_digestSlots.assign(m_fileStarts.size() - 1, noDigest);
    }

    std::size_t fileCount() const { return m_digestSlots.size(); }
    std::span<const Index> visitsOf(Index file) const
    {
        return std::span<const Index>(m_visitsByInode)
            .subspan(m_fileStarts[file], m_fileStarts[file + 1] - m_fileStarts[file]);
    }
    Index firstVisitOf(Index file) const { return visitsOf(file).front(); }
    const WalkedFile &foundOf(Index file) const { return *m_visits[firstVisitOf(file)]; }
    qint64 sizeOf(Index file) const { return foundOf(file).logicalSize; }
    std::optional<quint64> partialDigestOf(Index file) const
    {
        return m_digestSlots[file] == noDigest ? std::nullopt : m_digests[m_digestSlots[file]];
    }

    // Lists of two or more files of equal size, smaller sizes first, each in walk order.
    IndexLists filesSharingSize() const
    {
        Indices files(fileCount());
        std::iota(files.begin(), files.end(), Index(0));
        std::sort(files.begin(), files.end(), [this](Index a, Index b) {
            return std::pair(sizeOf(a), firstVisitOf(a)) < std::pair(sizeOf(b), firstVisitOf(b));
        });
        IndexLists lists;
        for (auto begin = files.begin(); begin != files.end();) {
            const auto end =
                std::find_if(begin, files.end(), [&](Index file) { return sizeOf(file) != sizeOf(*begin); });
            if (end - begin > 1)
                lists.append(std::span<const Index>(begin, end));
            begin = end;
        }
        return lists;
    }

    // Splits each list by partial digest, in the order each digest first appears, into the parts of two or
    // more files; files without a digest are left out.
    IndexLists splitByPartialDigest(const IndexLists &lists) const
    {
        IndexLists split;
        QHash<quint64, std::size_t> index;
        std::vector<Indices> parts;
        for (std::size_t list = 0; list < lists.size(); ++list) {
            index.clear();
            parts.clear();
            for (const Index file : lists[list]) {
                const std::optional<quint64> digest = partialDigestOf(file);
                if (!digest)
                    continue;
                const auto found = index.constFind(*digest);
                if (found == index.constEnd()) {
                    index.insert(*digest, parts.size());
                    parts.push_back({file});
                } else {
                    parts[*found].push_back(file);
                }
            }
            for (const Indices &files : parts) {
                if (files.size() > 1)
                    split.append(files);
            }
        }
        return split;
    }

    template <typename Digest>
    std::vector<std::optional<Digest>>
    digestsOf(const Indices &files, const std::function<std::optional<Digest>(Index file)> &digest)
    {
        return mapInParallel<std::optional<Digest>>(ScanThreads::pool(), files, digest, m_stop);
    }

    // Of each list of files larger than the first block, those whose first 4,096 bytes another file of the
    // list shares, and every file of the other lists. Files that differ there differ in their first 65,536
    // bytes too, so this read only ever saves the dearer one.
    Indices filesSharingFirstBlock(const IndexLists &sizeLists)
    {
        Indices larger;
        for (std::size_t list = 0; list < sizeLists.size(); ++list) {
            if (sizeOf(sizeLists[list].front()) > firstBlockBytes)
                larger.insert(larger.end(), sizeLists[list].begin(), sizeLists[list].end());
        }
        const std::vector<std::optional<quint64>> blocks = digestsOf<quint64>(larger, [this](Index file) {
            return FileDigest::xxh3OfPrefix(nativePathOf(firstVisitOf(file)), foundOf(file).identity(),
                                            firstBlockBytes, m_service.m_read, &m_unreadable);
        });
        Indices candidates;
        std::span<const std::optional<quint64>> rest(blocks);
        for (std::size_t list = 0; list < sizeLists.size(); ++list) {
            const std::span<const Index> files = sizeLists[list];
            if (sizeOf(files.front()) <= firstBlockBytes) {
                candidates.insert(candidates.end(), files.begin(), files.end());
                continue;
            }
            const Indices sharing = sharingKeys(files, rest.first(files.size()));
            rest = rest.subspan(files.size());
            candidates.insert(candidates.end(), sharing.begin(), sharing.end());
        }
        return candidates;
    }

    // Stage two: XXH3 digests of the first 65,536 bytes of larger files: cheap, and only for telling files
    // apart, so every list they leave is compared byte for byte. A file no longer than that is read whole by
    // the comparison anyway, and read once: the files of its size that the first block left share one slot.
    IndexLists filesSharingPrefix(const IndexLists &sizeLists)
    {
        const Index readWholeNext = Index(m_digests.size());
        m_digests.push_back(quint64(0));
        Indices larger;
        for (const Index file : filesSharingFirstBlock(sizeLists)) {
            if (sizeOf(file) > partialDigestBytes)
                larger.push_back(file);
            else
                m_digestSlots[file] = readWholeNext;
        }
        const std::vector<std::optional<quint64>> digests = digestsOf<quint64>(larger, [this](Index file) {
            return FileDigest::xxh3OfPrefix(nativePathOf(firstVisitOf(file)), foundOf(file).identity(),
                                            partialDigestBytes, m_service.m_read, &m_unreadable);
        });
        for (std::size_t i = 0; i < larger.size(); ++i) {
            m_digestSlots[larger[i]] = Index(m_digests.size());
            m_digests.push_back(digests[i]);
        }
        return splitByPartialDigest(sizeLists);
    }

    // Stage three: where a size and a partial digest are shared, the files with equal contents and their
    // digest. The lists with the most bytes to read go first, so that no large one is left for the end.
    Matches filesSharingContents(const IndexLists &prefixLists)
    {
        const auto bytesOf = [&](std::size_t list) {
            return sizeOf(prefixLists[list].front()) * qint64(prefixLists[list].size());
        };
        std::vector<std::size_t> largestFirst = numbersBelow(prefixLists.size());
        std::stable_sort(largestFirst.begin(), largestFirst.end(),
                         [&](std::size_t a, std::size_t b) { return bytesOf(a) > bytesOf(b); });
        FileDigest::Comparison comparison;
        comparison.read = m_service.m_read;
        comparison.unreadable = &m_unreadable;
        const std::vector<std::vector<FileDigest::EqualFiles>> equal =
            mapInParallel<std::vector<FileDigest::EqualFiles>>(
                ScanThreads::pool(), largestFirst,
                [&](std::size_t list) {
                    const std::span<const Index> files = prefixLists[list];
                    std::vector<std::string> paths;
                    paths.reserve(files.size());
                    for (const Index file : files)
                        paths.emplace_back(nativePathOf(firstVisitOf(file)));
                    std::vector<FileDigest::WalkedPath> walked;
                    walked.reserve(files.size());
                    for (std::size_t i = 0; i < files.size(); ++i)
                        walked.push_back({paths[i], foundOf(files[i]).identity()});
                    return FileDigest::equalContents(walked, m_stop, comparison);
                },
                m_stop);
        std::vector<const std::vector<FileDigest::EqualFiles> *> equalOfList(prefixLists.size(), nullptr);
        for (std::size_t i = 0; i < largestFirst.size(); ++i)
            equalOfList[largestFirst[i]] = &equal[i];

        Matches matches;
        for (std::size_t list = 0; list < prefixLists.size(); ++list) {
            const std::span<const Index> files = prefixLists[list];
            for (const FileDigest::EqualFiles &set : *equalOfList[list]) {
                Indices sharing;
                sharing.reserve(set.files.size());
                for (const std::size_t file : set.files)
                    sharing.push_back(files[file]);
                matches.files.append(sharing);
                matches.digests.push_back(set.digest);
            }
        }
        return matches;
    }

    // Only paths that would be offered need the guard's verdict, so it is asked last, in parallel, together
    // with whether the path still holds the file as the walk saw it before it was read: a file changed before
    // or after its read is offered nowhere. Each file keeps the first of its paths, in walk order, that
    // passes. The groups are made and their copies ranked in parallel too, in the order of the matches.
    QList<DuplicateFileGroup> groupsOfAllowedPaths(const Matches &matches)
    {
        Indices toJudge;
        for (const Index file : matches.files.all())
            toJudge.insert(toJudge.end(), visitsOf(file).begin(), visitsOf(file).end());
        const StaleFileContext context{m_customRoots};
        const std::vector<char> verdicts = mapInParallel<char>(
            ScanThreads::pool(), toJudge,
            [&](Index visit) -> char {
                return m_guard.validateTrashOperation(pathOf(visit), context).isAllowed() &&
                       isStillAt(m_visits[visit]->identity(), nativePathOf(visit));
            },
            m_stop);
        std::vector<char> allowed(m_visits.size(), 0);
        for (std::size_t i = 0; i < toJudge.size(); ++i)
            allowed[toJudge[i]] = verdicts[i];

        IndexLists kept;
        std::vector<const Sha256Digest *> keptDigests;
        for (std::size_t match = 0; match < matches.files.size(); ++match) {
            Indices visits;
            for (const Index file : matches.files[match]) {
                const auto each = visitsOf(file);
                const auto first =
                    std::find_if(each.begin(), each.end(), [&](Index visit) { return allowed[visit] != 0; });
                if (first != each.end())
                    visits.push_back(*first);
            }
            if (visits.size() < 2)
                continue;
            std::sort(visits.begin(), visits.end());
            kept.append(visits);
            keptDigests.push_back(&matches.digests[match]);
        }

        // Each group's copies as found, dated in UTC until they are ranked; then the walk's records are let
        // go before the groups are made.
        struct Found
        {
            qint64 size = 0;
            QList<DuplicateFileCandidate> candidates;
        };
        const std::vector<std::size_t> groupNumbers = numbersBelow(kept.size());
        std::vector<Found> found =
            mapInParallel<Found>(ScanThreads::pool(), groupNumbers, [&](std::size_t group) {
                Found each{m_visits[kept[group].front()]->logicalSize, {}};
                each.candidates.reserve(qsizetype(kept[group].size()));
                for (const Index visit : kept[group])
                    each.candidates.append(
                        {pathOf(visit),
                         FileEntry::utcDateFromNanoseconds(m_visits[visit]->modificationTimeNs),
                         m_visits[visit]->identity()});
                return each;
            });
        releaseWalk();
        std::vector<DuplicateFileGroup> groups =
            mapInParallel<DuplicateFileGroup>(ScanThreads::pool(), groupNumbers, [&](std::size_t group) {
                // The copies share each path with the candidates, which go as soon as they are ranked.
                const QList<DuplicateFileCandidate> candidates = std::exchange(found[group].candidates, {});
                const QString digest = keptDigests[group]->text();
                return DuplicateFileGroup{digest, digest, found[group].size,
                                          rankOriginalFirst(candidates, found[group].size)};
            });
        for (DuplicateFileGroup &group : groups)
            makeDatesLocal(group.copies, &DuplicateFileCopy::modifiedDate);
        return QList<DuplicateFileGroup>(std::make_move_iterator(groups.begin()),
                                         std::make_move_iterator(groups.end()));
    }

    void releaseWalk()
    {
        std::vector<const WalkedFile *>().swap(m_visits);
        if (m_ownWalk)
            *m_ownWalk = UserFolderWalk::Found();
        Indices().swap(m_visitsByInode);
        Indices().swap(m_fileStarts);
        Indices().swap(m_digestSlots);
        std::vector<std::optional<quint64>>().swap(m_digests);
        // What was freed lies in the heaps of the threads that walked and hashed, where the threads that
        // make the groups would not reuse it: it goes back to the system instead.
        ::malloc_trim(0);
    }

    const DuplicateFileScannerService &m_service;
    const PathSafetyGuard m_guard;
    const QStringList &m_customRoots;
    std::stop_token m_stop;
    const UserFolderWalk::Found *m_walk = nullptr;
    UserFolderWalk::Found *m_ownWalk = nullptr; // the walk, when only this scan reads it
    std::vector<const WalkedFile *> m_visits;
    Indices m_visitsByInode;
    Indices m_fileStarts;  // where each file's visits begin in m_visitsByInode, and one past the last
    Indices m_digestSlots; // each file's place in m_digests, once it has one
    std::vector<std::optional<quint64>> m_digests; // partial digests
    FileDigest::UnreadableCount m_unreadable = 0;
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
                                                                      std::stop_token stop,
                                                                      qint64 *skippedCount) const
{
    UserFolderWalk::Found walk =
        UserFolderWalk::walk(m_homeDirectory, customRoots, {duplicateReader(minSizeBytes)}, stop);
    const qint64 walkUnreadable = walk.unreadableCount;
    Scan scan(*this, customRoots, std::move(stop));
    QList<DuplicateFileGroup> groups = scan.run(std::move(walk));
    if (skippedCount != nullptr)
        *skippedCount = walkUnreadable + scan.unreadableCount();
    return groups;
}

UserFolderWalk::Reader DuplicateFileScannerService::duplicateReader(qint64 minSizeBytes)
{
    // An empty file has no contents to share, so it is never anybody's duplicate.
    return [minSizeBytes](const FileEntry &file) {
        return file.logicalSize >= minSizeBytes && file.logicalSize > 0;
    };
}

QList<DuplicateFileGroup> DuplicateFileScannerService::duplicatesFound(const UserFolderWalk::Found &walk,
                                                                       int reader,
                                                                       const QStringList &customRoots,
                                                                       std::stop_token stop,
                                                                       qint64 *skippedCount) const
{
    Scan scan(*this, customRoots, std::move(stop));
    QList<DuplicateFileGroup> groups = scan.run(walk, reader);
    if (skippedCount != nullptr)
        *skippedCount = walk.unreadableCount + scan.unreadableCount();
    return groups;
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
    copies.reserve(qsizetype(ranked.size()));
    for (std::size_t position = 0; position < ranked.size(); ++position) {
        const DuplicateFileCandidate &candidate = *ranked[position].candidate;
        copies.append({candidate.url, candidate.url, ranked[position].name,
                       deletingLastPathComponent(candidate.url), sizeBytes, candidate.modifiedDate,
                       position == 0, position != 0, candidate.identity});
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
