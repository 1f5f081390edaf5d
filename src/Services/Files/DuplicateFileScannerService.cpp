#include "Services/Files/DuplicateFileScannerService.h"

#include "Models/PathComponents.h"
#include "Platform/FileWalker.h"
#include "Platform/PathForms.h"
#include "Services/Files/UserFileRoots.h"

#include <QHash>
#include <QElapsedTimer>
#include <cstdio>
#include <QRegularExpression>
#include <QSet>
#include <QTextBoundaryFinder>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace tovrel {

namespace {

// Lists keyed by a value, kept in the order in which each key first appeared, so that the groups come out
// the same on every run and whatever the number of threads.
template <typename Key> class OrderedBuckets
{
public:
    void add(const Key &key, qsizetype item)
    {
        auto found = m_index.constFind(key);
        if (found == m_index.constEnd()) {
            found = m_index.insert(key, m_buckets.size());
            m_buckets.push_back({key, {}});
        }
        m_buckets[std::size_t(*found)].second.push_back(item);
    }
    const std::vector<std::pair<Key, std::vector<qsizetype>>> &buckets() const { return m_buckets; }

private:
    QHash<Key, qsizetype> m_index;
    std::vector<std::pair<Key, std::vector<qsizetype>>> m_buckets;
};

struct IdentityKey
{
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const IdentityKey &) const = default;
};

size_t qHash(const IdentityKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.device, key.inode);
}

FileIdentity identityOf(const FileEntry &entry)
{
    return {entry.device, entry.inode, entry.logicalSize};
}

// What users see as characters, so that an accented letter or an emoji counts once.
qsizetype characterCount(const QString &text)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (boundaries.toNextBoundary() != -1)
        ++count;
    return count;
}

QString baseName(const QString &fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    return dot > 0 && dot + 1 < fileName.size() ? fileName.left(dot) : fileName;
}

template <typename Result, typename Function>
std::vector<Result> mapInParallel(QThreadPool &pool, const std::vector<qsizetype> &items, Function function)
{
    // Each result has its own slot, so the threads share nothing and no ordered reduction is needed.
    std::vector<Result> results(items.size());
    std::vector<std::size_t> positions(items.size());
    std::iota(positions.begin(), positions.end(), std::size_t(0));
    QtConcurrent::blockingMap(&pool, positions,
                              [&](const std::size_t &position) { results[position] = function(items[position]); });
    return results;
}

} // namespace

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
    QElapsedTimer T; T.start();
    const QStringList roots = UserFileRoots::existingRoots(m_homeDirectory, customRoots);

    // Stage one: every regular file of at least the minimum size, by size in walk order. Paths to the same
    // inode (a folder reached through two roots, hard links) are one file with several visits: its contents
    // are hashed once, and it can never be a duplicate of itself.
    std::vector<FileEntry> visits;
    std::vector<std::vector<qsizetype>> visitsOfFile;
    QHash<IdentityKey, qsizetype> fileOfInode;
    OrderedBuckets<qint64> bySize;
    FileWalkOptions options;
    options.includeHidden = false;
    options.descendIntoPackages = false;
    options.followRootSymlink = true;
    const FileWalker walker(std::move(options));
    const auto visit = [&](const FileEntry &entry) {
        if (entry.depth == 0)
            return entry.kind == FileKind::directory ? WalkAction::proceed : WalkAction::skipChildren;
        if (entry.kind == FileKind::symlink || entry.isPackage)
            return WalkAction::skipChildren;
        // An empty file has no contents to share, so it is never anybody's duplicate.
        if (entry.kind != FileKind::file || entry.logicalSize < minSizeBytes || entry.logicalSize == 0)
            return WalkAction::proceed;
        auto found = fileOfInode.constFind({entry.device, entry.inode});
        if (found == fileOfInode.constEnd()) {
            found = fileOfInode.insert({entry.device, entry.inode}, qsizetype(visitsOfFile.size()));
            visitsOfFile.emplace_back();
            bySize.add(entry.logicalSize, *found);
        }
        visitsOfFile[std::size_t(*found)].push_back(qsizetype(visits.size()));
        visits.push_back(entry);
        return WalkAction::proceed;
    };
    QSet<QString> rootsSeen;
    for (const QString &root : roots) {
        if (stop.stop_requested())
            return {};
        const QString identity = UserFileRoots::rootIdentity(root);
        if (rootsSeen.contains(identity))
            continue;
        rootsSeen.insert(identity);
        if (walker.walk(root, visit, stop) == WalkOutcome::cancelled)
            return {};
    }
    const auto entryOfFile = [&](qsizetype file) -> const FileEntry & {
        return visits[std::size_t(visitsOfFile[std::size_t(file)].front())];
    };

    fprintf(stderr, "walk %lld visits %zu\n", (long long)T.elapsed(), visits.size());
    QThreadPool pool;
    pool.setMaxThreadCount(QThread::idealThreadCount());
    std::vector<std::optional<QString>> digests(visitsOfFile.size());

    // Stage two: digests of the first 65,536 bytes; a file no longer than that is read once, whole, and
    // that digest is also its full digest.
    std::vector<qsizetype> toPrefixHash;
    for (const auto &[size, files] : bySize.buckets()) {
        if (files.size() > 1)
            toPrefixHash.insert(toPrefixHash.end(), files.begin(), files.end());
    }
    const auto prefixDigests = mapInParallel<std::optional<QString>>(pool, toPrefixHash, [&](qsizetype file) {
        if (stop.stop_requested())
            return std::optional<QString>();
        const FileEntry &entry = entryOfFile(file);
        return FileDigest::sha256OfPrefix(entry.path(), identityOf(entry), partialDigestBytes, m_read);
    });
    if (stop.stop_requested())
        return {};
    for (std::size_t i = 0; i < toPrefixHash.size(); ++i)
        digests[std::size_t(toPrefixHash[i])] = prefixDigests[i];

    fprintf(stderr, "prefix %lld n=%zu\n", (long long)T.elapsed(), toPrefixHash.size());
    // Stage three: whole-content digests, only where a size and a partial digest are shared.
    const auto byDigest = [&](const std::vector<qsizetype> &files) {
        OrderedBuckets<QString> buckets;
        for (const qsizetype file : files) {
            if (digests[std::size_t(file)])
                buckets.add(*digests[std::size_t(file)], file);
        }
        return buckets;
    };
    std::vector<std::vector<qsizetype>> prefixLists;
    std::vector<qsizetype> toFullHash;
    for (const auto &[size, files] : bySize.buckets()) {
        if (files.size() < 2)
            continue;
        const OrderedBuckets<QString> byPrefix = byDigest(files);
        for (const auto &[digest, sharing] : byPrefix.buckets()) {
            if (sharing.size() < 2)
                continue;
            if (size > partialDigestBytes)
                toFullHash.insert(toFullHash.end(), sharing.begin(), sharing.end());
            prefixLists.push_back(sharing);
        }
    }
    const auto fullDigests = mapInParallel<std::optional<QString>>(pool, toFullHash, [&](qsizetype file) {
        const FileEntry &entry = entryOfFile(file);
        return FileDigest::sha256OfContents(entry.path(), identityOf(entry), stop, m_read);
    });
    if (stop.stop_requested())
        return {};
    for (std::size_t i = 0; i < toFullHash.size(); ++i)
        digests[std::size_t(toFullHash[i])] = fullDigests[i];

    fprintf(stderr, "full %lld n=%zu\n", (long long)T.elapsed(), toFullHash.size());
    // Only paths that would be offered need the guard's verdict, so it is asked last, in parallel. Each file
    // then keeps the first of its paths, in walk order, that the guard allows.
    std::vector<std::pair<QString, std::vector<qsizetype>>> matches;
    std::vector<qsizetype> toJudge;
    for (const std::vector<qsizetype> &files : prefixLists) {
        const OrderedBuckets<QString> byContents = byDigest(files);
        for (const auto &[digest, sharing] : byContents.buckets()) {
            if (sharing.size() < 2)
                continue;
            std::vector<qsizetype> paths;
            for (const qsizetype file : sharing) {
                const std::vector<qsizetype> &ofFile = visitsOfFile[std::size_t(file)];
                paths.insert(paths.end(), ofFile.begin(), ofFile.end());
            }
            std::sort(paths.begin(), paths.end());
            toJudge.insert(toJudge.end(), paths.begin(), paths.end());
            matches.emplace_back(digest, std::move(paths));
        }
    }
    const StaleFileContext context{customRoots};
    const auto verdicts = mapInParallel<char>(pool, toJudge, [&](qsizetype visit) -> char {
        return !stop.stop_requested() &&
               m_safetyGuard.validateTrashOperation(visits[std::size_t(visit)].path(), context).isAllowed();
    });
    if (stop.stop_requested())
        return {};
    std::vector<char> allowed(visits.size(), 0);
    for (std::size_t i = 0; i < toJudge.size(); ++i)
        allowed[std::size_t(toJudge[i])] = verdicts[i];

    fprintf(stderr, "guard %lld n=%zu\n", (long long)T.elapsed(), toJudge.size());
    QList<DuplicateFileGroup> groups;
    for (const auto &[digest, paths] : matches) {
        QSet<IdentityKey> filesSeen;
        QList<DuplicateFileCandidate> candidates;
        for (const qsizetype visit : paths) {
            const FileEntry &entry = visits[std::size_t(visit)];
            if (!allowed[std::size_t(visit)] || filesSeen.contains({entry.device, entry.inode}))
                continue;
            filesSeen.insert({entry.device, entry.inode});
            candidates.append({entry.path(), entry.modificationDate()});
        }
        if (candidates.size() < 2)
            continue;
        const qint64 size = visits[std::size_t(paths.front())].logicalSize;
        groups.append({digest, digest, size, rankOriginalFirst(candidates, size)});
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const DuplicateFileGroup &a, const DuplicateFileGroup &b) {
                         if (a.reclaimableBytes() != b.reclaimableBytes())
                             return a.reclaimableBytes() > b.reclaimableBytes();
                         return a.fileSizeBytes > b.fileSizeBytes;
                     });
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
        ranked.push_back({&candidate, name, looksLikeDuplicateSuffix(baseName(name)), characterCount(name),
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
           (hyphenNumbered.match(name).hasMatch() && characterCount(name) > 8);
}

} // namespace tovrel
