#include "Services/Safety/AppRemovalPlan.h"

#include "Services/Safety/TrashService.h"

#include "support/QtPrinting.h"
#include "support/TemporaryUserHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::TemporaryUserHome;

const QString bundleOutsideApplications =
    QStringLiteral("App bundle must live inside /Applications or ~/Applications.");
const QString itemGone = QStringLiteral("Item no longer exists on disk.");

QStringList reasons(const QList<TrashOperationFailure> &failures)
{
    QStringList result;
    for (const TrashOperationFailure &failure : failures)
        result << failure.url + QStringLiteral(": ") + failure.reason;
    return result;
}

QStringList paths(const QList<TrashOperationItem> &items)
{
    QStringList result;
    for (const TrashOperationItem &item : items)
        result << item.url;
    return result;
}

// A temporary home with applications and their leftovers, moved by a real service into the home's own
// Trash. The mover records every list it is handed.
class AppRemovalPlanTest : public ::testing::Test
{
protected:
    // An application bundle in ~/Applications (or `folder`) of `size` bytes, with three leftovers.
    AppRemovalPlan makePlan(const QString &name, qint64 size,
                            const QString &folder = QStringLiteral("Applications"))
    {
        const QString lower = name.toLower();
        const QString bundle = home.filePath(folder + QLatin1Char('/') + name + QStringLiteral(".app"));
        home.writeFile(folder + QLatin1Char('/') + name + QStringLiteral(".app/Contents/MacOS/") + name,
                       size);
        AppRemovalPlan plan{
            {bundle, size, AppUninstallerBundleContext{}, QStringLiteral("com.example.") + lower}, {}};
        const std::pair<LeftoverCategory, QString> leftovers[] = {
            {LeftoverCategory::applicationSupport, QStringLiteral("Library/Application Support/") + name},
            {LeftoverCategory::caches, QStringLiteral("Library/Caches/com.example.") + lower},
            {LeftoverCategory::preferences,
             QStringLiteral("Library/Preferences/com.example.") + lower + QStringLiteral(".plist")},
        };
        qint64 leftoverSize = 100;
        for (const auto &[category, relative] : leftovers) {
            plan.leftovers.append({home.writeFile(relative, leftoverSize),
                                   leftoverSize,
                                   AppUninstallerLeftoverContext{category},
                                   {}});
            leftoverSize *= 2;
        }
        return plan;
    }

    TrashOperationResult execute(const QList<AppRemovalPlan> &plans, const QSet<QString> &excluding = {})
    {
        return AppRemovalPlan::execute(plans, excluding, [this](const QList<TrashOperationItem> &items) {
            moverCalls.append(paths(items));
            return service.moveToTrash(items);
        });
    }

    TemporaryUserHome home;
    TrashService service{
        PathSafetyGuard(home.path(), QStringList{home.filePath(QStringLiteral("Applications"))}),
        std::make_shared<FreedesktopTrash>(home.trashFolder())};
    QList<QStringList> moverCalls;
};

TEST_F(AppRemovalPlanTest, NoPlansMoveNothing)
{
    const TrashOperationResult result = execute({});
    EXPECT_TRUE(result.trashedURLs.isEmpty());
    EXPECT_TRUE(result.failures.isEmpty());
    EXPECT_EQ(result.freedBytes, 0);
    EXPECT_TRUE(moverCalls.isEmpty());
}

TEST_F(AppRemovalPlanTest, TheBundleGoesFirstAndItsLeftoversFollowInOrder)
{
    const AppRemovalPlan plan = makePlan(QStringLiteral("Sketcher"), 5000);
    const QStringList leftovers = paths(plan.leftovers);

    const TrashOperationResult result = execute({plan});
    EXPECT_EQ(result.trashedURLs, QStringList{plan.bundle.url} + leftovers);
    EXPECT_EQ(result.restorable.size(), 4);
    EXPECT_EQ(result.freedBytes, 5000 + 100 + 200 + 400);
    EXPECT_TRUE(result.failures.isEmpty());
    EXPECT_EQ(moverCalls, QList<QStringList>({{plan.bundle.url}, leftovers}));
    for (const QString &path : result.trashedURLs)
        EXPECT_FALSE(QFileInfo::exists(path)) << path.toStdString();
}

TEST_F(AppRemovalPlanTest, ABundleThatDoesNotMoveKeepsAllItsLeftovers)
{
    const AppRemovalPlan refused = makePlan(QStringLiteral("Portable"), 10, QStringLiteral("Downloads"));
    const AppRemovalPlan vanished = makePlan(QStringLiteral("Vanished"), 10);
    ASSERT_TRUE(QDir(vanished.bundle.url).removeRecursively());

    for (const AppRemovalPlan &plan : {refused, vanished}) {
        SCOPED_TRACE(plan.bundle.url.toStdString());
        moverCalls.clear();
        const TrashOperationResult result = execute({plan});
        EXPECT_TRUE(result.trashedURLs.isEmpty());
        EXPECT_EQ(result.freedBytes, 0);
        EXPECT_EQ(moverCalls, QList<QStringList>({{plan.bundle.url}}));
        for (const QString &leftover : paths(plan.leftovers))
            EXPECT_TRUE(QFileInfo::exists(leftover)) << leftover.toStdString();
    }
    EXPECT_EQ(reasons(execute({refused, vanished}).failures),
              QStringList({refused.bundle.url + QStringLiteral(": ") + bundleOutsideApplications,
                           vanished.bundle.url + QStringLiteral(": ") + itemGone}));
    EXPECT_TRUE(QFileInfo::exists(refused.bundle.url));
}

TEST_F(AppRemovalPlanTest, UntickedLinesStayAndAnUntickedBundleLeavesOnlyItsTickedLeftoversToMove)
{
    struct Case
    {
        const char *what;
        bool bundleUnticked;
        QList<int> untickedLeftovers;
        QList<int> movedLeftovers;
    };
    const Case cases[] = {
        {"one leftover unticked", false, {1}, {0, 2}},
        {"bundle unticked", true, {}, {0, 1, 2}},
        {"bundle and one leftover unticked", true, {0}, {1, 2}},
        {"everything unticked", true, {0, 1, 2}, {}},
    };
    int index = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const AppRemovalPlan plan = makePlan(QStringLiteral("App") + QString::number(++index), 1000);
        QSet<QString> excluding;
        if (c.bundleUnticked)
            excluding.insert(plan.bundle.url);
        for (const int unticked : c.untickedLeftovers)
            excluding.insert(plan.leftovers.at(unticked).url);
        QStringList moved = c.bundleUnticked ? QStringList() : QStringList{plan.bundle.url};
        for (const int leftover : c.movedLeftovers)
            moved << plan.leftovers.at(leftover).url;
        moverCalls.clear();

        const TrashOperationResult result = execute({plan}, excluding);
        EXPECT_EQ(result.trashedURLs, moved);
        EXPECT_TRUE(result.failures.isEmpty());
        // An unticked bundle is neither judged nor moved: its leftovers go in one call of their own.
        if (c.bundleUnticked)
            EXPECT_EQ(moverCalls, QList<QStringList>({moved}));
        else
            EXPECT_EQ(moverCalls, QList<QStringList>({{plan.bundle.url}, moved.mid(1)}));
        for (const QString &path : std::as_const(excluding))
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    }
}

TEST_F(AppRemovalPlanTest, AFailingPlanDoesNotStopTheNextOne)
{
    const AppRemovalPlan refused = makePlan(QStringLiteral("Portable"), 10, QStringLiteral("Desktop"));
    const AppRemovalPlan second = makePlan(QStringLiteral("Editor"), 3000);
    QFile::remove(second.leftovers.at(2).url);

    const TrashOperationResult result = execute({refused, second});
    EXPECT_EQ(result.trashedURLs,
              QStringList({second.bundle.url, second.leftovers.at(0).url, second.leftovers.at(1).url}));
    EXPECT_EQ(result.freedBytes, 3000 + 100 + 200);
    EXPECT_EQ(reasons(result.failures),
              QStringList({refused.bundle.url + QStringLiteral(": ") + bundleOutsideApplications,
                           second.leftovers.at(2).url + QStringLiteral(": ") + itemGone}));
}

} // namespace
} // namespace tovrel
