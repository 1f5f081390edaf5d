#pragma once

#include "Models/AppArchitecture.h"
#include "Models/AppUsageSource.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrel {

// One installed application as the application scanner found it. Day counts are taken against a
// reference date the caller passes in (normally now).
struct InstalledAppItem
{
    QString id{}; // the bundle's location
    QString url{};
    QString name{};
    QStringList alternateNames{};
    QString bundleIdentifier{}; // empty when the bundle declares none
    QString version{};
    AppArchitecture architecture = AppArchitecture::unknown;
    qint64 sizeBytes = 0;
    std::optional<QDateTime> lastUsedDate{};
    AppUsageSource lastUsedSource = AppUsageSource::neverOpened;
    std::optional<QDateTime> addedOrModifiedDate{};
    bool isProtectedSystemApp = false;
    bool isCurrentlyRunning = false;
    std::optional<QString> likelyTrialReason{};

    bool neverOpened() const { return !lastUsedDate.has_value(); }
    std::optional<qint64> daysSinceLastUsed(const QDateTime &relativeTo) const;
    std::optional<qint64> daysSinceInstalled(const QDateTime &relativeTo) const;
    // Days since last use, or since installation when the application was never seen in use.
    std::optional<qint64> idleDays(const QDateTime &relativeTo) const;
    bool isUnused90Days(const QDateTime &relativeTo) const;
    bool isUnused10Months(const QDateTime &relativeTo) const;
    bool isUnusedOrNeverOpened(const QDateTime &relativeTo) const;
    bool isLikelyExpiredTrial() const { return likelyTrialReason.has_value() && !isProtectedSystemApp; }

    bool operator==(const InstalledAppItem &) const = default;
};

size_t qHash(const InstalledAppItem &item, size_t seed = 0);

} // namespace tovrel
