#include "Services/Apps/AppUsageDetector.h"

#include "Models/PathComponents.h"
#include "Platform/ConfinedFolder.h"
#include "Platform/FileWalker.h"
#include "Platform/VisibleCharacterCount.h"
#include "Services/Files/SpotlightMetadataService.h"

#include <QHash>
#include <QSet>

#include <functional>

namespace tovrel::AppUsageDetector {

namespace {

const QString recentDocumentsFolder =
    QStringLiteral("Library/Application "
                   "Support/com.apple.sharedfilelist/com.apple.LSSharedFileList.ApplicationRecentDocuments");
constexpr qsizetype shallowEntryLimit = 80;
constexpr qint64 launchGapSeconds = 3600;
constexpr qint64 futureToleranceSeconds = 3600;
constexpr qint64 earliestPlausibleSeconds = 946684800; // 2000-01-01 00:00:00 UTC
constexpr qsizetype shortestSupportName = 3;

// Alternate names never looked up as an Application Support folder. Deliberately shorter than the
// leftover matcher's stop words: a folder named after such a name ("Notes") is still evidence of use,
// while it is too common to be taken as one application's leftover.
const QSet<QString> &genericNames()
{
    static const QSet<QString> names{
        QStringLiteral("app"),    QStringLiteral("apps"),      QStringLiteral("helper"),
        QStringLiteral("agent"),  QStringLiteral("mac"),       QStringLiteral("apple"),
        QStringLiteral("google"), QStringLiteral("microsoft"), QStringLiteral("adobe"),
        QStringLiteral("data"),   QStringLiteral("files"),     QStringLiteral("system"),
        QStringLiteral("user"),   QStringLiteral("test"),      QStringLiteral("default"),
    };
    return names;
}

// Finds items the way a case-insensitive volume would: an exact name first, else the first entry of the
// folder whose name differs only in case. Paths are relative to one place, looked at through `describe` and
// `list`; listings are kept for the one application being examined.
class CaseInsensitivePaths
{
public:
    using Describe = std::function<std::optional<FileEntry>(const QString &relative)>;
    using List = std::function<std::optional<QStringList>(const QString &relative)>;

    CaseInsensitivePaths(Describe describe, List list)
        : m_describe(std::move(describe)), m_list(std::move(list))
    {}

    // The path as found, relative to the place.
    std::optional<QString> resolve(const QString &relative)
    {
        if (m_describe(relative)) {
            return relative;
        }
        QString current;
        for (const QString &component : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            const QString candidate = joined(current, component);
            if (m_describe(candidate)) {
                current = candidate;
                continue;
            }
            const std::optional<QString> match = matchingName(current, component);
            if (!match) {
                return std::nullopt;
            }
            current = joined(current, *match);
        }
        return current;
    }

private:
    static QString joined(const QString &folder, const QString &name)
    {
        return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
    }

    std::optional<QString> matchingName(const QString &folder, const QString &name)
    {
        auto listing = m_listings.constFind(folder);
        if (listing == m_listings.cend()) {
            listing = m_listings.insert(folder, m_list(folder));
        }
        if (!listing.value()) {
            return std::nullopt;
        }
        for (const QString &entry : *listing.value()) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0) {
                return entry;
            }
        }
        return std::nullopt;
    }

    Describe m_describe;
    List m_list;
    QHash<QString, std::optional<QStringList>> m_listings;
};

std::optional<QDateTime> modificationDate(const std::optional<QString> &path)
{
    if (!path) {
        return std::nullopt;
    }
    const std::optional<FileEntry> entry = FileWalker::entryAt(*path);
    if (!entry) {
        return std::nullopt;
    }
    return entry->modificationDate();
}

// The item's own date, or a later one among the first visible entries of a folder: cheap even for folders
// holding thousands of entries.
std::optional<QDateTime> latestShallowModificationDate(const std::optional<QString> &path)
{
    if (!path) {
        return std::nullopt;
    }
    FileWalkOptions options;
    options.includeHidden = false;
    std::optional<qint64> latest;
    qsizetype looked = 0;
    const auto visit = [&latest, &looked](const FileEntry &entry) {
        if (entry.depth == 0) {
            latest = entry.modificationTimeNs;
            return entry.kind == FileKind::directory ? WalkAction::proceed : WalkAction::stop;
        }
        if (looked >= shallowEntryLimit) {
            return WalkAction::stop;
        }
        ++looked;
        latest = std::max(*latest, entry.modificationTimeNs);
        return WalkAction::skipChildren;
    };
    // An entry that cannot be described still takes its place among the first entries.
    const QString &root = *path;
    const auto onError = [&looked, &root](const QString &failed, int) {
        if (failed != root) {
            ++looked;
        }
    };
    FileWalker(std::move(options)).walk(*path, visit, {}, onError);
    if (!latest) {
        return std::nullopt;
    }
    return FileEntry::dateFromNanoseconds(*latest);
}

} // namespace

AppUsageResult detectUsage(const QString &bundlePath, const QString &bundleIdentifier,
                           const QStringList &alternateNames, const std::optional<QString> &executableName,
                           bool isRunning, const QString &homeDirectory, const QDateTime &now,
                           const SpotlightMetadataStore &metadataStore)
{
    if (isRunning) {
        return {now, AppUsageSource::runningNow};
    }
    QList<AppUsageSignal> found;
    const auto add = [&found](AppUsageSource source, const std::optional<QDateTime> &date) {
        if (date) {
            found.append({source, *date});
        }
    };
    // The library is read as it is, links included; inside the bundle nothing leads out of it.
    CaseInsensitivePaths library(
        [&homeDirectory](const QString &relative) {
            return FileWalker::entryAt(homeDirectory + QLatin1Char('/') + relative);
        },
        [&homeDirectory](const QString &relative) {
            return FileWalker::names(homeDirectory + QLatin1Char('/') + relative);
        });
    const auto atHome = [&homeDirectory](const std::optional<QString> &relative) -> std::optional<QString> {
        return relative ? std::optional<QString>(homeDirectory + QLatin1Char('/') + *relative) : std::nullopt;
    };
    const auto inHome = [&](const QString &relative) { return atHome(library.resolve(relative)); };

    add(AppUsageSource::spotlight, SpotlightMetadataService::lastUsedDate(bundlePath, metadataStore));

    const QString identifier = bundleIdentifier.trimmed();
    if (isSinglePathComponent(identifier)) {
        for (const char *extension : {"sfl4", "sfl3", "sfl2", "sfl"}) {
            const QString list = identifier.toLower() + QLatin1Char('.') + QLatin1String(extension);
            add(AppUsageSource::recentDocuments,
                modificationDate(inHome(recentDocumentsFolder + QLatin1Char('/') + list)));
        }

        const std::optional<QString> data =
            library.resolve(QStringLiteral("Library/Containers/") + identifier + QStringLiteral("/Data"));
        add(AppUsageSource::containerActivity, modificationDate(atHome(data)));
        if (data) {
            for (const QString &inside :
                 {QStringLiteral("Library/Preferences/") + identifier + QStringLiteral(".plist"),
                  QStringLiteral("Library/Saved Application State/") + identifier +
                      QStringLiteral(".savedState"),
                  QStringLiteral("Library/Caches/") + identifier,
                  QStringLiteral("Library/Application Support")}) {
                add(AppUsageSource::containerActivity,
                    latestShallowModificationDate(inHome(*data + QLatin1Char('/') + inside)));
            }
        }

        add(AppUsageSource::savedState,
            latestShallowModificationDate(inHome(QStringLiteral("Library/Saved Application State/") +
                                                 identifier + QStringLiteral(".savedState"))));
        add(AppUsageSource::preferences, modificationDate(inHome(QStringLiteral("Library/Preferences/") +
                                                                 identifier + QStringLiteral(".plist"))));
        add(AppUsageSource::caches,
            latestShallowModificationDate(inHome(QStringLiteral("Library/Caches/") + identifier)));
    }

    QStringList supportNames;
    if (!identifier.isEmpty()) {
        supportNames.append(identifier);
    }
    for (const QString &alternate : alternateNames) {
        const QString name = alternate.trimmed();
        if (visibleCharacterCount(name) >= shortestSupportName && !genericNames().contains(name.toLower())) {
            supportNames.append(name);
        }
    }
    QSet<QString> lookedAt;
    for (const QString &name : supportNames) {
        const QString folded = name.toLower();
        if (lookedAt.contains(folded)) {
            continue;
        }
        lookedAt.insert(folded);
        if (isSinglePathComponent(name)) {
            add(AppUsageSource::appSupport,
                latestShallowModificationDate(inHome(QStringLiteral("Library/Application Support/") + name)));
        }
    }

    if (executableName && isSinglePathComponent(*executableName)) {
        const ConfinedFolder bundle = ConfinedFolder::throughOwnLink(bundlePath);
        CaseInsensitivePaths insideBundle(
            [&bundle](const QString &relative) { return bundle.entryAt(relative); },
            [&bundle](const QString &relative) { return bundle.names(relative); });
        const std::optional<QString> executable =
            insideBundle.resolve(QStringLiteral("Contents/MacOS/") + *executableName);
        const std::optional<FileEntry> entry = executable ? bundle.entryAt(*executable) : std::nullopt;
        if (entry) {
            add(AppUsageSource::executableAccess,
                verifiedExecutableLaunchDate(entry->accessDate(), entry->modificationDate(),
                                             launchGapSeconds));
        }
    }

    return resolveBestSignal(found, false, now);
}

AppUsageResult resolveBestSignal(const QList<AppUsageSignal> &signalList, bool isRunning,
                                 const QDateTime &now)
{
    if (isRunning) {
        return {now, AppUsageSource::runningNow};
    }
    const QDateTime earliest = QDateTime::fromSecsSinceEpoch(earliestPlausibleSeconds, Qt::UTC);
    const QDateTime latest = now.addSecs(futureToleranceSeconds);
    const AppUsageSignal *best = nullptr;
    for (const AppUsageSignal &candidate : signalList) {
        if (!candidate.date.isValid() || candidate.date < earliest || candidate.date > latest) {
            continue;
        }
        if (!best || candidate.date > best->date) {
            best = &candidate;
        }
    }
    if (!best) {
        return {std::nullopt, AppUsageSource::neverOpened};
    }
    return {best->date, best->source};
}

std::optional<QDateTime> verifiedExecutableLaunchDate(const std::optional<QDateTime> &accessDate,
                                                      const std::optional<QDateTime> &modificationDate,
                                                      qint64 minimumGapSeconds)
{
    if (!accessDate) {
        return std::nullopt;
    }
    if (!modificationDate || *accessDate >= modificationDate->addSecs(minimumGapSeconds)) {
        return accessDate;
    }
    return std::nullopt;
}

} // namespace tovrel::AppUsageDetector
