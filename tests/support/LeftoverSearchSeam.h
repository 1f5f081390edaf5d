#pragma once

#include "Models/InstalledAppItem.h"
#include "Models/LeftoverItem.h"
#include "ViewModels/Seam.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

#include <stop_token>
#include <utility>

namespace tovrel::test {

// The leftover search of many applications at once as one search per application: the per-application
// seam (a test's fake) decides what each one finds and when it ends.
inline Seam<QHash<QString, QList<LeftoverItem>>, QList<InstalledAppItem>, std::stop_token>
searchingEachThrough(Seam<QList<LeftoverItem>, InstalledAppItem, std::stop_token> searchOne)
{
    return [searchOne](const QList<InstalledAppItem> &apps, std::stop_token stop) {
        QList<QFuture<QList<LeftoverItem>>> searches;
        for (const InstalledAppItem &app : apps) {
            searches.append(searchOne(app, stop));
        }
        return QtFuture::whenAll(searches.begin(), searches.end())
            .then([apps](const QList<QFuture<QList<LeftoverItem>>> &ended) {
                QHash<QString, QList<LeftoverItem>> found;
                for (qsizetype app = 0; app < apps.size(); ++app) {
                    found.insert(apps[app].id, ended[app].result());
                }
                return found;
            });
    };
}

// The still-there check of leftovers found earlier, for fakes whose leftovers are not on disk: every one
// is kept.
inline Seam<QList<LeftoverItem>, QList<LeftoverItem>> keepingEveryLeftover()
{
    return [](QList<LeftoverItem> found) { return QtFuture::makeReadyFuture(std::move(found)); };
}

} // namespace tovrel::test
