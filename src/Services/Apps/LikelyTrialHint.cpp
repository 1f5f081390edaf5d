#include "Services/Apps/LikelyTrialHint.h"

#include "Models/DayCount.h"
#include "Platform/ConfinedFolder.h"

#include <QStringList>

namespace tovrel::LikelyTrialHint {

namespace {

const char *const trialKeywords[] = {"trial", "demo", "evaluation", "preview"};

const char *const licensingFrameworkHints[] = {
    "paddle", "devmate",    "tsclicensing", "licensing", "license",      "trial",
    "setapp", "revenuecat", "fastspring",   "macpaw",    "aquaticprime",
};

constexpr qint64 neverOpenedStaleDays = 21;
constexpr qint64 unusedStaleDays = 30;
constexpr qint64 briefUseMinimumDays = 45;
constexpr qint64 briefUseLongestWindow = 14;

// Whole days from `from` to `to`, negative when `to` comes first.
qint64 signedWholeDays(const QDateTime &from, const QDateTime &to)
{
    return to >= from ? wholeDaysBetween(from, to) : -wholeDaysBetween(to, from);
}

std::optional<QString> licensingFramework(const QString &bundlePath)
{
    // Read beneath the bundle: a link there leads nowhere.
    const std::optional<QStringList> names =
        ConfinedFolder(bundlePath).names(QStringLiteral("Contents/Frameworks"));
    if (!names) {
        return std::nullopt;
    }
    for (const QString &name : *names) {
        const QString lowered = name.toLower();
        for (const char *hint : licensingFrameworkHints) {
            if (lowered.contains(QLatin1String(hint))) {
                return name;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> detectLikelyTrialReason(const QString &bundlePath, const QString &displayName,
                                               const QString &bundleIdentifier,
                                               const std::optional<QDateTime> &lastUsedDate,
                                               const std::optional<QDateTime> &addedDate,
                                               const QDateTime &now)
{
    const QString name = displayName.toLower();
    const QString identifier = bundleIdentifier.toLower();
    for (const char *word : trialKeywords) {
        if (name.contains(QLatin1String(word)) || identifier.contains(QLatin1String(word))) {
            return QStringLiteral("Marked as '") + QLatin1String(word) + QStringLiteral("' app");
        }
    }

    const qint64 daysSinceLastUse = lastUsedDate ? wholeDaysBetween(*lastUsedDate, now) : 0;
    const qint64 daysSinceAdded = addedDate ? wholeDaysBetween(*addedDate, now) : 0;
    const bool stale = lastUsedDate ? daysSinceLastUse >= unusedStaleDays
                                    : (addedDate && daysSinceAdded >= neverOpenedStaleDays);

    if (stale) {
        if (const std::optional<QString> framework = licensingFramework(bundlePath)) {
            const QString usage = lastUsedDate ? QStringLiteral("untouched ") +
                                                     QString::number(daysSinceLastUse) + QLatin1Char('d')
                                               : QStringLiteral("never opened");
            return QStringLiteral("Licensing SDK (") +
                   QString(*framework).remove(QStringLiteral(".framework")) + QStringLiteral(") \u2022 ") +
                   usage;
        }
    }

    if (lastUsedDate && addedDate && daysSinceAdded >= briefUseMinimumDays &&
        daysSinceLastUse >= briefUseMinimumDays) {
        const qint64 span = signedWholeDays(*addedDate, *lastUsedDate);
        if (span >= 0 && span <= briefUseLongestWindow) {
            return QStringLiteral("Used briefly after install (") + QString::number(span) +
                   QStringLiteral("d window), untouched ") + QString::number(daysSinceLastUse) +
                   QLatin1Char('d');
        }
    }
    return std::nullopt;
}

} // namespace tovrel::LikelyTrialHint
