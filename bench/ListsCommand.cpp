#include "BenchCommand.h"

#include "Views/LargeFiles/LargeFilesPresenter.h"
#include "Views/UnusedApps/UnusedAppsPresenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFuture>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <functional>
#include <random>

namespace {

using namespace tovrel;

// Every list is built against this moment, so the figures do not depend on the day of the run.
const QDateTime benchNow(QDate(2026, 6, 1), QTime(12, 0));

const std::array wordList{"alpine", "budget", "canyon", "delta",  "ember",  "forest", "garnet", "harbor",
                          "island", "jasper", "kettle", "lumen",  "meadow", "nectar", "orchid", "pepper",
                          "quartz", "raven",  "summit", "timber", "umber",  "velvet", "willow", "zephyr"};

// Deterministic names, sizes and dates; words repeat so that a search narrows to scattered rows.
class Synthetic
{
public:
    QString words(int count)
    {
        QStringList picked;
        for (int word = 0; word < count; ++word) {
            picked.append(QString::fromLatin1(wordList.at(below(wordList.size()))));
        }
        return picked.join(QLatin1Char(' '));
    }
    qint64 bytes(qint64 smallest, qint64 largest) { return smallest + below(largest - smallest); }
    QDateTime daysAgo(qint64 fewest, qint64 most)
    {
        return benchNow.addDays(-(fewest + below(most - fewest)));
    }
    bool chance(int percent) { return below(100) < static_cast<qint64>(percent); }

private:
    qint64 below(qint64 bound) { return static_cast<qint64>(m_random() % static_cast<quint64>(bound)); }

    std::mt19937_64 m_random{20260601};
};

QList<StaleFileItem> syntheticFiles(int count)
{
    static const std::array extensions{"pdf", "mov", "zip", "dmg", "jpg", "psd", "iso", "csv"};
    Synthetic make;
    QList<StaleFileItem> files;
    files.reserve(count);
    for (int file = 0; file < count; ++file) {
        const QString folder = QStringLiteral("/home/bench/Documents/") + make.words(1) + QLatin1Char(' ') +
                               QString::number(file % 97);
        const QString url =
            folder + QLatin1Char('/') + make.words(2) + QLatin1Char(' ') + QString::number(file) +
            QLatin1Char('.') +
            QString::fromLatin1(extensions.at(static_cast<std::size_t>(file) % extensions.size()));
        const QDateTime used = make.daysAgo(100, 1500);
        files.append(StaleFileItem(url, make.bytes(100'000'000, 8'000'000'000), used, false));
    }
    return files;
}

QList<InstalledAppItem> syntheticApps(int count)
{
    Synthetic make;
    QList<InstalledAppItem> apps;
    apps.reserve(count);
    for (int index = 0; index < count; ++index) {
        InstalledAppItem app;
        app.name = make.words(2) + QLatin1Char(' ') + QString::number(index);
        app.id = app.url = QStringLiteral("/Applications/") + app.name + QStringLiteral(".app");
        app.bundleIdentifier = QStringLiteral("com.bench.app") + QString::number(index);
        app.version = QStringLiteral("1.0");
        app.sizeBytes = make.bytes(1'000'000, 5'000'000'000);
        if (!make.chance(30)) {
            app.lastUsedDate = make.daysAgo(100, 1500);
            app.lastUsedSource = AppUsageSource::spotlight;
        }
        app.addedOrModifiedDate = make.daysAgo(1500, 3000);
        app.isProtectedSystemApp = make.chance(1);
        if (make.chance(5)) {
            app.likelyTrialReason = QStringLiteral("Trial build");
        }
        apps.append(std::move(app));
    }
    return apps;
}

template <typename Result> QFuture<Result> ready(Result result)
{
    return QtFuture::makeReadyFuture(std::move(result));
}

// Times one operation of a screen, including whatever it left queued, and prints its line.
class Timing
{
public:
    Timing(QTextStream &out, QString kind, int count) : m_out(out), m_kind(std::move(kind)), m_count(count) {}

    qint64 measure(const std::function<void()> &operation) const
    {
        QElapsedTimer timer;
        timer.start();
        operation();
        QCoreApplication::processEvents();
        return timer.elapsed();
    }

    void print(const QString &operation, qint64 milliseconds) const
    {
        m_out << m_kind << '\t' << operation << '\t' << m_count << '\t' << milliseconds << '\n';
        m_out.flush();
    }

    void run(const QString &operation, const std::function<void()> &work) const
    {
        print(operation, measure(work));
    }

    // A search typed a key at a time and then cleared: its slowest step.
    void runSearch(const std::function<void(const QString &)> &search) const
    {
        qint64 slowest = 0;
        for (const QString &text :
             {QStringLiteral("m"), QStringLiteral("me"), QStringLiteral("mea"), QString()}) {
            slowest = std::max(slowest, measure([&] { search(text); }));
        }
        print(QStringLiteral("search"), slowest);
    }

private:
    QTextStream &m_out;
    QString m_kind;
    int m_count;
};

void benchFiles(QTextStream &out, int count)
{
    const QList<StaleFileItem> files = syntheticFiles(count);
    LargeFilesSeams seams{
        .scanStaleFiles = [&files](const QStringList &, qint64, qint64, const QDateTime &,
                                   std::stop_token) { return ready(StaleScanResult{.staleFiles = files}); },
        .scanDuplicates = [](const QStringList &, qint64,
                             std::stop_token) { return ready(QList<DuplicateFileGroup>()); },
        .scanSystemDataCulprits = [](const QStringList &, qint64, qint64,
                                     std::stop_token) { return ready(QList<SystemDataItem>()); },
        // Only the full scan walks the folders together; the lists never start one.
        .scanUserFolders = {},
        .moveToTrash = [](const QList<TrashOperationItem> &) { return ready(TrashOperationResult()); },
    };
    MovesInProgress moves;
    LargeFilesViewModel model(
        std::move(seams), QStringLiteral("/home/bench"), [] { return FullDiskAccessStatus::granted; }, moves,
        [] { return benchNow; });
    LargeFilesPresenter screen;
    screen.setFiles(&model);

    const Timing timing(out, QStringLiteral("files"), count);
    timing.run(QStringLiteral("publish"), [&] { model.startScanStaleFiles(); });
    const auto middleTile = [&] { return screen.items()->items().at(screen.items()->count() / 2).id(); };
    timing.run(QStringLiteral("tick"), [&, id = middleTile()] { screen.toggle(id); });
    timing.run(QStringLiteral("order-name"), [&] { model.setStaleSort(StaleFileSortOption::name, false); });
    timing.run(QStringLiteral("order-reverse"), [&] { model.setStaleSortAscending(true); });
    timing.run(QStringLiteral("order-size"), [&] { model.setStaleSort(StaleFileSortOption::size, false); });
    timing.runSearch([&](const QString &text) { screen.search(text); });
    QStringList tenth;
    for (qsizetype file = 0; file < files.size(); file += 10) {
        tenth.append(files.at(file).url);
    }
    timing.run(QStringLiteral("reconcile-tenth"), [&] { model.reconcileTrashedURLs(tenth); });
}

void benchApps(QTextStream &out, int count)
{
    const QList<InstalledAppItem> apps = syntheticApps(count);
    UnusedAppsSeams seams{
        .scanInstalledApps = [&apps](std::stop_token) { return ready(apps); },
        .findLeftovers = [](const InstalledAppItem &,
                            std::stop_token) { return ready(QList<LeftoverItem>()); },
        .keepExistingLeftovers = [](const QList<LeftoverItem> &found) { return ready(found); },
        .findLeftoversOfEach = [](const QList<InstalledAppItem> &,
                                  std::stop_token) { return ready(QHash<QString, QList<LeftoverItem>>()); },
        // Everything planned moves, as a Trash that never refuses would have it.
        .executeRemovalPlans =
            [](const QList<AppRemovalPlan> &plans, const QSet<QString> &excluding) {
                TrashOperationResult result;
                for (const AppRemovalPlan &plan : plans) {
                    if (!excluding.contains(plan.bundle.url)) {
                        result.trashedURLs.append(plan.bundle.url);
                        result.freedBytes += plan.bundle.sizeBytes;
                    }
                }
                return ready(result);
            },
    };
    MovesInProgress moves;
    UnusedAppsViewModel model(std::move(seams), moves, [] { return benchNow; });
    UnusedAppsPresenter screen;
    screen.setApps(&model);

    const Timing timing(out, QStringLiteral("apps"), count);
    timing.run(QStringLiteral("publish"), [&] { model.startScanApps(false); });
    const auto middleTile = [&] { return screen.items()->items().at(screen.items()->count() / 2).id(); };
    timing.run(QStringLiteral("tick"), [&, id = middleTile()] { screen.toggle(id); });
    timing.run(QStringLiteral("order-name"), [&] { model.setSort(AppSortOption::nameAscending, false); });
    timing.run(QStringLiteral("order-reverse"), [&] { model.setSortAscending(true); });
    timing.run(QStringLiteral("order-size"), [&] { model.setSort(AppSortOption::sizeDescending, false); });
    timing.runSearch([&](const QString &text) { screen.search(text); });

    // The applications of one word of the twenty-four (about a tenth) ticked through a search, prepared
    // without leftovers and moved; the move is timed.
    screen.search(QStringLiteral("alpine"));
    screen.selectAll();
    screen.search(QString());
    model.startPrepareBulkUninstallPreview();
    QCoreApplication::processEvents();
    timing.run(QStringLiteral("reconcile-tenth"), [&] { model.startExecuteBulkUninstall({}); });
}

int run(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    bool isNumber = false;
    const int count = arguments.size() == 1 ? arguments.first().toInt(&isNumber) : 0;
    if (!isNumber || count < 1) {
        err << "usage: tovrel-bench lists N\n";
        return 2;
    }
    QElapsedTimer timer;
    timer.start();
    benchFiles(out, count);
    benchApps(out, count);
    err << "items: " << count << " of each kind, duration: " << timer.elapsed() << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("lists"), QStringLiteral("N (synthetic old files and applications, in memory)"), &run}};

} // namespace
