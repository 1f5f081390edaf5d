#include "Services/Apps/AppUsageDetector.h"

#include "support/AccessTimes.h"
#include "support/FakeSpotlightMetadataStore.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryHome.h"

#include <QFile>
#include <QList>

#include <gtest/gtest.h>

#include <dirent.h>

namespace tovrel {

std::ostream &operator<<(std::ostream &stream, const AppUsageResult &result)
{
    return stream << rawValue(result.source).toStdString() << " at "
                  << (result.lastUsedDate ? result.lastUsedDate->toString(Qt::ISODate).toStdString()
                                          : "none");
}

namespace {

using test::SampleHomeBuilder;

const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));
const QDateTime used = now.addDays(-10);
const QDateTime longAgo(QDate(2021, 3, 1), QTime(9, 0));

const QString identifier = QStringLiteral("com.Example.Notes");
const QString recentDocuments = QStringLiteral("Library/Application Support/com.apple.sharedfilelist/"
                                               "com.apple.LSSharedFileList.ApplicationRecentDocuments/");

// A home holding the Notes application and whatever a test adds; `ageEverything` dates every item long
// ago, so that only the dates a test sets afterwards can be evidence.
struct UsageHome
{
    UsageHome()
    {
        bundle = home.writeFile(QStringLiteral("Applications/Notes.app/Contents/MacOS/Notes"), 1000);
        bundle.chop(QStringLiteral("/Contents/MacOS/Notes").size());
        home.makeFolder(QStringLiteral("Library"));
    }

    QString add(const QString &relative) const
    {
        // A trailing slash makes a folder.
        return relative.endsWith(QLatin1Char('/')) ? home.makeFolder(relative.chopped(1))
                                                   : home.writeFile(relative, 10);
    }

    void ageEverything() const { SampleHomeBuilder::setDatesBelow(home.path(), longAgo, longAgo); }

    void date(const QString &relative, const QDateTime &when) const
    {
        SampleHomeBuilder::setDates(home.filePath(relative), when, when);
    }

    AppUsageResult detect(const QString &bundleIdentifier = identifier,
                          const QStringList &alternateNames = {QStringLiteral("Notes"),
                                                               QStringLiteral("Notes Pro")},
                          bool running = false) const
    {
        return AppUsageDetector::detectUsage(bundle, bundleIdentifier, alternateNames,
                                             QStringLiteral("Notes"), running, home.path(), now, store);
    }

    test::TemporaryHome home;
    QString bundle;
    test::FakeSpotlightMetadataStore store;
};

TEST(AppUsageDetectorTest, EachTraceOfUseIsFoundAndNamed)
{
    struct Case
    {
        const char *what;
        QString create; // relative to the home folder
        QString dated;  // the item that carries the date of use
        AppUsageSource source;
    };
    const QString container = QStringLiteral("Library/Containers/com.Example.Notes/Data");
    const QString containerPreferences =
        container + QStringLiteral("/Library/Preferences/com.Example.Notes.plist");
    const QString savedState =
        QStringLiteral("Library/Saved Application State/com.Example.Notes.savedState/window_1.data");
    const QList<Case> cases{
        {"recent documents list, named in lower case",
         recentDocuments + QStringLiteral("com.example.notes.sfl2"),
         recentDocuments + QStringLiteral("com.example.notes.sfl2"), AppUsageSource::recentDocuments},
        {"container data folder", container + QStringLiteral("/Library/"), container,
         AppUsageSource::containerActivity},
        {"preferences inside the container", containerPreferences, containerPreferences,
         AppUsageSource::containerActivity},
        {"support data inside the container", container + QStringLiteral("/Library/Application Support/db"),
         container + QStringLiteral("/Library/Application Support/db"), AppUsageSource::containerActivity},
        {"saved state, by an entry inside it", savedState, savedState, AppUsageSource::savedState},
        {"preferences", QStringLiteral("Library/Preferences/com.Example.Notes.plist"),
         QStringLiteral("Library/Preferences/com.Example.Notes.plist"), AppUsageSource::preferences},
        {"preferences named in another case", QStringLiteral("Library/Preferences/com.example.notes.plist"),
         QStringLiteral("Library/Preferences/com.example.notes.plist"), AppUsageSource::preferences},
        {"caches", QStringLiteral("Library/Caches/com.Example.Notes/Cache.db"),
         QStringLiteral("Library/Caches/com.Example.Notes/Cache.db"), AppUsageSource::caches},
        {"support folder named after the identifier",
         QStringLiteral("Library/Application Support/com.Example.Notes/"),
         QStringLiteral("Library/Application Support/com.Example.Notes"), AppUsageSource::appSupport},
        {"support folder named after another name, in another case",
         QStringLiteral("Library/Application Support/notes pro/"),
         QStringLiteral("Library/Application Support/notes pro"), AppUsageSource::appSupport},
    };
    for (const Case &testCase : cases) {
        UsageHome usage;
        usage.add(testCase.create);
        usage.ageEverything();
        usage.date(testCase.dated, used);
        EXPECT_EQ(usage.detect(), (AppUsageResult{used, testCase.source})) << testCase.what;
    }
}

TEST(AppUsageDetectorTest, ExecutableAccessAndSpotlightDates)
{
    UsageHome launched;
    launched.ageEverything();
    SampleHomeBuilder::setDates(launched.bundle + QStringLiteral("/Contents/MacOS/Notes"), used,
                                used.addSecs(-2 * 3600));
    EXPECT_EQ(launched.detect(), (AppUsageResult{used, AppUsageSource::executableAccess}));

    // Read half an hour after it was written: the installer's doing, not a launch.
    UsageHome installed;
    installed.ageEverything();
    SampleHomeBuilder::setDates(installed.bundle + QStringLiteral("/Contents/MacOS/Notes"), used,
                                used.addSecs(-30 * 60));
    EXPECT_EQ(installed.detect(), (AppUsageResult{std::nullopt, AppUsageSource::neverOpened}));

    UsageHome indexed;
    indexed.ageEverything();
    indexed.store.setLastUsedDate(indexed.bundle, used);
    EXPECT_EQ(indexed.detect(), (AppUsageResult{used, AppUsageSource::spotlight}));
}

TEST(AppUsageDetectorTest, LatestSignalWinsAndTheEarlierSourceBreaksTies)
{
    UsageHome usage;
    usage.add(QStringLiteral("Library/Preferences/com.Example.Notes.plist"));
    usage.add(QStringLiteral("Library/Caches/com.Example.Notes/"));
    usage.ageEverything();
    usage.date(QStringLiteral("Library/Preferences/com.Example.Notes.plist"), used);
    usage.date(QStringLiteral("Library/Caches/com.Example.Notes"), used.addDays(-3));
    EXPECT_EQ(usage.detect(), (AppUsageResult{used, AppUsageSource::preferences}));

    usage.store.setLastUsedDate(usage.bundle, used);
    EXPECT_EQ(usage.detect(), (AppUsageResult{used, AppUsageSource::spotlight}));

    EXPECT_EQ(usage.detect(identifier, {}, true), (AppUsageResult{now, AppUsageSource::runningNow}));
}

TEST(AppUsageDetectorTest, OnEqualDatesTheTraceLookedAtFirstWins)
{
    // Every trace carries the same date; each round the winner's trace is aged, so the next one must win.
    const QString container = QStringLiteral("Library/Containers/com.Example.Notes/Data");
    const QString executable = QStringLiteral("Applications/Notes.app/Contents/MacOS/Notes");
    struct Trace
    {
        AppUsageSource source;
        QString dated; // empty: the metadata index
    };
    const QList<Trace> order{
        {AppUsageSource::spotlight, {}},
        {AppUsageSource::recentDocuments, recentDocuments + QStringLiteral("com.example.notes.sfl")},
        {AppUsageSource::containerActivity, container},
        {AppUsageSource::savedState,
         QStringLiteral("Library/Saved Application State/com.Example.Notes.savedState")},
        {AppUsageSource::preferences, QStringLiteral("Library/Preferences/com.Example.Notes.plist")},
        {AppUsageSource::caches, QStringLiteral("Library/Caches/com.Example.Notes")},
        {AppUsageSource::appSupport, QStringLiteral("Library/Application Support/Notes Pro")},
        {AppUsageSource::executableAccess, executable},
    };
    UsageHome usage;
    usage.add(recentDocuments + QStringLiteral("com.example.notes.sfl"));
    usage.add(container + QStringLiteral("/"));
    usage.add(QStringLiteral("Library/Saved Application State/com.Example.Notes.savedState/"));
    usage.add(QStringLiteral("Library/Preferences/com.Example.Notes.plist"));
    usage.add(QStringLiteral("Library/Caches/com.Example.Notes/"));
    usage.add(QStringLiteral("Library/Application Support/Notes Pro/"));
    usage.ageEverything();
    for (const Trace &trace : order.mid(1, order.size() - 2))
        usage.date(trace.dated, used);
    SampleHomeBuilder::setDates(usage.home.filePath(executable), used, used.addSecs(-2 * 3600));
    usage.store.setLastUsedDate(usage.bundle, used);

    for (const Trace &trace : order) {
        EXPECT_EQ(usage.detect(), (AppUsageResult{used, trace.source}))
            << rawValue(trace.source).toStdString();
        if (trace.dated.isEmpty())
            usage.store.setLastUsedDate(usage.bundle, longAgo);
        else
            usage.date(trace.dated, longAgo);
    }
    // All aged alike: the first again (the executable, read and written at once, is no longer evidence).
    EXPECT_EQ(usage.detect(), (AppUsageResult{longAgo, AppUsageSource::spotlight}));
}

TEST(AppUsageDetectorTest, NamesThatMustNotBeLookedUp)
{
    // Without an identifier, "Library/Caches/" + identifier would be the caches folder itself.
    UsageHome anonymous;
    anonymous.add(QStringLiteral("Library/Caches/other/"));
    anonymous.add(QStringLiteral("Library/Preferences/.plist"));
    anonymous.add(QStringLiteral("Library/Application Support/Notes/"));
    anonymous.ageEverything();
    anonymous.date(QStringLiteral("Library/Caches"), used.addDays(2));
    anonymous.date(QStringLiteral("Library/Caches/other"), used.addDays(2));
    anonymous.date(QStringLiteral("Library/Preferences/.plist"), used.addDays(2));
    anonymous.date(QStringLiteral("Library/Application Support/Notes"), used);
    EXPECT_EQ(anonymous.detect(QStringLiteral("  \n")), (AppUsageResult{used, AppUsageSource::appSupport}));

    // Too short, generic, or not a single name: none of these folders is evidence.
    UsageHome generic;
    generic.add(QStringLiteral("Library/Application Support/Go/"));
    generic.add(QStringLiteral("Library/Application Support/Helper/"));
    generic.add(QStringLiteral("Library/Secrets/"));
    generic.add(QStringLiteral("Library/Application Support/AC/DC/"));
    generic.ageEverything();
    for (const char *folder : {"Library/Application Support/Go", "Library/Application Support/Helper",
                               "Library/Secrets", "Library/Application Support/AC/DC"}) {
        generic.date(QString::fromLatin1(folder), used);
    }
    EXPECT_EQ(generic.detect(QStringLiteral("../Secrets"),
                             {QStringLiteral("Go"), QStringLiteral(" Helper "), QStringLiteral("AC/DC")}),
              (AppUsageResult{std::nullopt, AppUsageSource::neverOpened}));

    UsageHome nothing;
    nothing.ageEverything();
    EXPECT_EQ(nothing.detect(), (AppUsageResult{std::nullopt, AppUsageSource::neverOpened}));
}

TEST(AppUsageDetectorTest, ShallowDatesLookAtTheFirstEightyVisibleEntries)
{
    UsageHome usage;
    const QString caches = usage.add(QStringLiteral("Library/Caches/com.Example.Notes/"));
    for (int index = 0; index < 200; ++index) {
        usage.add(QStringLiteral("Library/Caches/com.Example.Notes/entry-") + QString::number(index));
    }
    usage.add(QStringLiteral("Library/Caches/com.Example.Notes/.hidden"));
    usage.ageEverything();

    // The folder's own listing order decides which entries are the first eighty.
    QStringList visible;
    DIR *directory = ::opendir(QFile::encodeName(caches).constData());
    ASSERT_NE(directory, nullptr);
    while (const dirent *entry = ::readdir(directory)) {
        if (entry->d_name[0] != '.') {
            visible.append(QString::fromUtf8(entry->d_name));
        }
    }
    ::closedir(directory);
    ASSERT_EQ(visible.size(), 200);
    const QString relative = QStringLiteral("Library/Caches/com.Example.Notes/");
    usage.date(relative + visible[79], used);
    usage.date(relative + visible[80], used.addDays(1));
    usage.date(relative + QStringLiteral(".hidden"), used.addDays(2));
    EXPECT_EQ(usage.detect(), (AppUsageResult{used, AppUsageSource::caches}));
}

TEST(AppUsageDetectorTest, LooksWithoutMovingAccessDates)
{
    UsageHome usage;
    if (!test::plainReadsMoveAccessTimes(usage.home.path()))
        GTEST_SKIP() << test::accessTimesStandStill;
    usage.add(recentDocuments + QStringLiteral("com.example.notes.sfl4"));
    usage.add(QStringLiteral("Library/Containers/com.Example.Notes/Data/Library/Caches/com.Example.Notes/x"));
    usage.add(QStringLiteral("Library/Saved Application State/com.Example.Notes.savedState/window_1.data"));
    usage.add(QStringLiteral("Library/Preferences/com.Example.Notes.plist"));
    usage.add(QStringLiteral("Library/Caches/com.Example.Notes/Cache.db"));
    usage.add(QStringLiteral("Library/Application Support/notes/state"));
    // Access dates older than modification dates are the ones a plain read would refresh.
    SampleHomeBuilder::setDatesBelow(usage.home.path(), longAgo, used);
    const QMap<QString, qint64> before = SampleHomeBuilder::accessDatesBelow(usage.home.path());
    usage.detect();
    EXPECT_EQ(SampleHomeBuilder::accessDatesBelow(usage.home.path()), before);
}

TEST(AppUsageDetectorTest, PlausibleDatesOnly)
{
    const QDateTime firstPlausible = QDateTime::fromSecsSinceEpoch(946684800, Qt::UTC);
    struct Case
    {
        const char *what;
        QDateTime date;
        bool counts;
    };
    const QList<Case> cases{
        {"1999-12-31", firstPlausible.addSecs(-1), false},
        {"exactly 2000-01-01 00:00:00 UTC", firstPlausible, true},
        {"59 minutes ahead", now.addSecs(59 * 60), true},
        {"exactly an hour ahead", now.addSecs(3600), true},
        {"61 minutes ahead", now.addSecs(61 * 60), false},
    };
    for (const Case &testCase : cases) {
        const AppUsageResult result =
            AppUsageDetector::resolveBestSignal({{AppUsageSource::caches, testCase.date}}, false, now);
        const AppUsageResult expected = testCase.counts
                                            ? AppUsageResult{testCase.date, AppUsageSource::caches}
                                            : AppUsageResult{std::nullopt, AppUsageSource::neverOpened};
        EXPECT_EQ(result, expected) << testCase.what;
    }
    // An implausible date never hides a plausible one.
    EXPECT_EQ(
        AppUsageDetector::resolveBestSignal(
            {{AppUsageSource::caches, now.addDays(30)}, {AppUsageSource::preferences, used}}, false, now),
        (AppUsageResult{used, AppUsageSource::preferences}));
}

TEST(AppUsageDetectorTest, ExecutableAccessMustComeWellAfterItsLastChange)
{
    struct Case
    {
        std::optional<QDateTime> access;
        std::optional<QDateTime> modification;
        std::optional<QDateTime> expected;
    };
    const QList<Case> cases{
        {used, used.addSecs(-30 * 60), std::nullopt},
        {used, used.addSecs(-2 * 3600), used},
        {used, used.addSecs(-3600), used},
        {used, std::nullopt, used},
        {std::nullopt, used, std::nullopt},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(
            AppUsageDetector::verifiedExecutableLaunchDate(testCase.access, testCase.modification, 3600),
            testCase.expected);
    }
}

} // namespace
} // namespace tovrel
