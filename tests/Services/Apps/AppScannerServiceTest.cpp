#include "Services/Apps/AppScannerService.h"

#include "Platform/MachOArchitectureReader.h"
#include "support/AccessTimes.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QHash>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace tovrel {
namespace {

using namespace MachOArchitectureReader;
using test::PlistFormat;
using test::SampleBundle;
using test::SampleHomeBuilder;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

constexpr qint32 cpuTypeI386 = 7;
constexpr qint32 cpuTypePowerPC = 18;

class FakeRunningApplications : public RunningApplicationsProvider
{
public:
    QList<RunningApplication> applications;

    QList<RunningApplication> runningApplications() const override { return applications; }
    bool terminate(const ProcessIdentity &, bool) const override { return false; }
};

class FakeMetadataStore : public SpotlightMetadataStore
{
public:
    QHash<QString, QVariantMap> attributesByPath;
    std::function<void()> onQuery;

    std::optional<QVariantMap> attributes(const QString &path) const override
    {
        if (onQuery)
            onQuery();
        const auto found = attributesByPath.constFind(path);
        return found == attributesByPath.cend() ? std::nullopt : std::optional<QVariantMap>(*found);
    }
};

class AppScannerServiceTest : public ::testing::Test
{
protected:
    // The environment names another home than the guard's: the scan has one home, the guard's.
    void SetUp() override { qputenv("HOME", QFile::encodeName(otherHome.path())); }

    AppScannerService scanner(const QStringList &applicationsDirectories = {}) const
    {
        const PathSafetyGuard guard(sample.homePath(),
                                    applicationsDirectories.isEmpty() ? sample.applicationsDirectories()
                                                                      : applicationsDirectories,
                                    QStringLiteral("com.example.tovrel"));
        return AppScannerService(guard, running, store);
    }

    QString relative(const QString &path) const { return QDir(sample.rootPath()).relativeFilePath(path); }

    QStringList relativePaths(const QList<InstalledAppItem> &items) const
    {
        QStringList paths;
        for (const InstalledAppItem &item : items)
            paths.append(relative(item.url));
        return paths;
    }

    static const InstalledAppItem &itemAt(const QList<InstalledAppItem> &items, const QString &path)
    {
        const auto found = std::find_if(items.cbegin(), items.cend(),
                                        [&](const InstalledAppItem &item) { return item.url == path; });
        if (found == items.cend())
            throw std::runtime_error("not listed: " + path.toStdString());
        return *found;
    }

    SampleHomeBuilder sample;
    test::TemporaryHome otherHome;
    std::shared_ptr<FakeRunningApplications> running = std::make_shared<FakeRunningApplications>();
    FakeMetadataStore store;
};

TEST_F(AppScannerServiceTest, ListsBundlesOfBothFoldersUpToOneFolderDeepLargestFirst)
{
    sample.buildStandardHome();

    const QList<InstalledAppItem> items = scanner().scanInstalledApps();

    // Not listed: hidden bundles, anything inside "Utilities", bundles two folders deep, plain files.
    EXPECT_THAT(relativePaths(items),
                UnorderedElementsAre("Applications/Editor.app", "Applications/Safari.app",
                                     "Applications/Xcode.app", "Applications/LOUD.APP",
                                     "Applications/NoInfo.app", "Applications/Tools/Viewer.app",
                                     "Applications/utilities/Lower.app", "home/Applications/Trial Pro.app"));
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0].name, QStringLiteral("Editor"));
    EXPECT_EQ(items[1].name, QStringLiteral("Viewer"));
    EXPECT_TRUE(std::is_sorted(items.cbegin(), items.cend(), [](const auto &left, const auto &right) {
        return left.sizeBytes > right.sizeBytes;
    }));
    for (const InstalledAppItem &item : items)
        EXPECT_EQ(item.id, item.url);
}

TEST_F(AppScannerServiceTest, DescribesEachBundleFromItsPropertyListAndExecutable)
{
    struct Case
    {
        SampleBundle bundle;
        QString name;
        QStringList alternateNames;
        QString bundleIdentifier;
        QString version;
        AppArchitecture architecture;
    };
    const QString dash = QStringLiteral("\u2014");
    const QList<Case> cases{
        {{.fileName = "NoInfo.app"}, "NoInfo", {"NoInfo"}, "", dash, AppArchitecture::unknown},
        {{.fileName = "Damaged.app",
          .rawInfo = QByteArray("<plist><dict><key>CFBundleName"),
          .architectures = {cpuTypeArm64}},
         "Damaged",
         {"Damaged"},
         "",
         dash,
         AppArchitecture::appleSilicon},
        {{.fileName = "Blank.app",
          .info =
              QVariantMap{{"CFBundleDisplayName", "  \n"}, {"CFBundleIdentifier", " com.example.blank\n"}}},
         "Blank",
         {"Blank"},
         "com.example.blank",
         dash,
         AppArchitecture::unknown},
        {{.fileName = "Notes.app",
          .info = QVariantMap{{"CFBundleDisplayName", "Notes"}, {"CFBundleName", "Notes"}}},
         "Notes",
         {"Notes"},
         "",
         dash,
         AppArchitecture::unknown},
        {{.fileName = "Notes.app",
          .subfolder = "Other",
          .info = QVariantMap{{"CFBundleDisplayName", "Notes Pro"}, {"CFBundleName", "Notes"}}},
         "Notes Pro",
         {"Notes", "Notes Pro"},
         "",
         dash,
         AppArchitecture::unknown},
        {{.fileName = "Build.app",
          .info = QVariantMap{{"CFBundleShortVersionString", ""}, {"CFBundleVersion", "412"}}},
         "Build",
         {"Build"},
         "",
         "412",
         AppArchitecture::unknown},
        {{.fileName = "Numbers.app",
          .info = QVariantMap{{"CFBundleDisplayName", 7},
                              {"CFBundleShortVersionString", 5},
                              {"CFBundleName", "Counter"}}},
         "Numbers",
         {"Numbers", "Counter"},
         "",
         dash,
         AppArchitecture::unknown},
        {{.fileName = "Binary.app",
          .info = QVariantMap{{"CFBundleDisplayName", "Binary Tool"},
                              {"CFBundleShortVersionString", "1.2 (34)"},
                              {"CFBundleIdentifier", "com.example.binary"},
                              {"CFBundleExecutable", "binary-tool"}},
          .format = PlistFormat::binary,
          .architectures = {cpuTypeX86_64, cpuTypeArm64}},
         "Binary Tool",
         {"Binary", "Binary Tool"},
         "com.example.binary",
         "1.2 (34)",
         AppArchitecture::universal},
        {{.fileName = "Intel.app", .architectures = {cpuTypePowerPC, cpuTypeX86_64}},
         "Intel",
         {"Intel"},
         "",
         dash,
         AppArchitecture::intel},
        {{.fileName = "Old.app", .architectures = {cpuTypeI386}},
         "Old",
         {"Old"},
         "",
         dash,
         AppArchitecture::unknown},
        // An executable name that points out of the bundle is not followed.
        {{.fileName = "Escape.app",
          .info = QVariantMap{{"CFBundleExecutable", "../../../Binary.app/Contents/MacOS/binary-tool"}}},
         "Escape",
         {"Escape"},
         "",
         dash,
         AppArchitecture::unknown},
    };
    QStringList paths;
    for (const Case &testCase : cases)
        paths.append(sample.addApplication(sample.systemApplicationsPath(), testCase.bundle));

    const QList<InstalledAppItem> items = scanner().scanInstalledApps();

    ASSERT_EQ(items.size(), cases.size());
    for (qsizetype index = 0; index < cases.size(); ++index) {
        const Case &expected = cases[index];
        const InstalledAppItem &item = itemAt(items, paths[index]);
        SCOPED_TRACE(relative(item.url).toStdString());
        EXPECT_EQ(item.name, expected.name);
        EXPECT_EQ(item.alternateNames, expected.alternateNames);
        EXPECT_EQ(item.bundleIdentifier, expected.bundleIdentifier);
        EXPECT_EQ(item.version, expected.version);
        EXPECT_EQ(item.architecture, expected.architecture);
        EXPECT_EQ(item.lastUsedSource, AppUsageSource::neverOpened);
        EXPECT_FALSE(item.lastUsedDate.has_value());
    }
}

TEST_F(AppScannerServiceTest, RefusedBundlesStayListedAsProtectedWithoutATrialHint)
{
    const QString system = sample.systemApplicationsPath();
    const QString preview = sample.addApplication(
        system, {.fileName = "Preview.app", .info = SampleHomeBuilder::info("com.apple.Preview", "Preview")});
    const QString self =
        sample.addApplication(system, {.fileName = "Tovrel.app",
                                       .info = SampleHomeBuilder::info("COM.EXAMPLE.TOVREL", "Tovrel Demo")});
    const QString maker = sample.addApplication(
        sample.userApplicationsPath(),
        {.fileName = "Demo Maker.app", .info = SampleHomeBuilder::info("com.example.maker.preview")});

    const QList<InstalledAppItem> items = scanner().scanInstalledApps();

    ASSERT_EQ(items.size(), 3);
    for (const QString &path : {preview, self}) {
        EXPECT_TRUE(itemAt(items, path).isProtectedSystemApp) << path.toStdString();
        EXPECT_EQ(itemAt(items, path).likelyTrialReason, std::nullopt) << path.toStdString();
    }
    EXPECT_FALSE(itemAt(items, maker).isProtectedSystemApp);
    // The word list's order decides, not the field the word was found in.
    EXPECT_EQ(itemAt(items, maker).likelyTrialReason, QStringLiteral("Marked as 'demo' app"));
}

TEST_F(AppScannerServiceTest, MarksRunningApplicationsByIdentifierIgnoringCase)
{
    const QString editor = sample.addApplication(
        sample.systemApplicationsPath(),
        {.fileName = "Editor.app", .info = SampleHomeBuilder::info("com.example.editor")});
    const QString anonymous =
        sample.addApplication(sample.systemApplicationsPath(), {.fileName = "Anonymous.app"});
    RunningApplication editorProcess;
    editorProcess.bundleIdentifier = QStringLiteral("COM.Example.Editor");
    RunningApplication anonymousProcess;
    running->applications = {editorProcess, anonymousProcess};

    const QDateTime before = QDateTime::currentDateTime();
    const QList<InstalledAppItem> items = scanner().scanInstalledApps();

    const InstalledAppItem &editorItem = itemAt(items, editor);
    EXPECT_TRUE(editorItem.isCurrentlyRunning);
    EXPECT_EQ(editorItem.lastUsedSource, AppUsageSource::runningNow);
    ASSERT_TRUE(editorItem.lastUsedDate.has_value());
    EXPECT_GE(*editorItem.lastUsedDate, before);
    EXPECT_FALSE(itemAt(items, anonymous).isCurrentlyRunning);
}

TEST_F(AppScannerServiceTest, TakesUsageFromTheHomeLibraryAndTheInstallDateFromTheIndexOrTheBundle)
{
    const QString editor = sample.addApplication(
        sample.systemApplicationsPath(),
        {.fileName = "Editor.app", .info = SampleHomeBuilder::info("com.example.editor")});
    const QDateTime added = QDateTime::fromString(QStringLiteral("2023-03-01T10:00:00Z"), Qt::ISODate);
    store.attributesByPath.insert(editor, {{QStringLiteral("kMDItemDateAdded"), added}});

    const QDateTime beforeCreation = QDateTime::currentDateTime().addSecs(-1);
    const QString viewer = sample.addApplication(
        sample.systemApplicationsPath(),
        {.fileName = "Viewer.app", .info = SampleHomeBuilder::info("com.example.viewer")});
    const QDateTime afterCreation = QDateTime::currentDateTime().addSecs(1);
    const QDateTime used = QDateTime::currentDateTime().addDays(-10);
    const QString preferences = sample.addLibraryItem("Library/Preferences", "com.example.viewer.plist", 10);
    SampleHomeBuilder::setDates(preferences, used, used);

    const QList<InstalledAppItem> items = scanner().scanInstalledApps();

    EXPECT_EQ(itemAt(items, editor).addedOrModifiedDate, added);
    EXPECT_EQ(itemAt(items, editor).lastUsedSource, AppUsageSource::neverOpened);
    const InstalledAppItem &viewerItem = itemAt(items, viewer);
    ASSERT_TRUE(viewerItem.addedOrModifiedDate.has_value());
    EXPECT_GE(*viewerItem.addedOrModifiedDate, beforeCreation);
    EXPECT_LE(*viewerItem.addedOrModifiedDate, afterCreation);
    EXPECT_EQ(viewerItem.lastUsedSource, AppUsageSource::preferences);
    EXPECT_EQ(viewerItem.lastUsedDate.value_or(QDateTime()).toSecsSinceEpoch(), used.toSecsSinceEpoch());
}

TEST_F(AppScannerServiceTest, EqualSizesKeepTheOrderFoundAndNothingIsMerged)
{
    const SampleBundle same{.fileName = "Same.app", .info = SampleHomeBuilder::info("com.example.same")};
    // The first root is missing: it is passed over.
    const QString missing = sample.rootPath() + QStringLiteral("/Missing");
    sample.addApplication(sample.systemApplicationsPath(), same);
    sample.addApplication(sample.userApplicationsPath(), same);
    sample.makeSymlink(QStringLiteral("Applications/Link.app"),
                       sample.systemApplicationsPath() + "/Same.app");

    const QList<InstalledAppItem> items =
        scanner({missing, sample.systemApplicationsPath(), sample.userApplicationsPath()})
            .scanInstalledApps();

    // A link named like a bundle is listed too, and measures nothing.
    EXPECT_THAT(relativePaths(items),
                ElementsAre("Applications/Same.app", "home/Applications/Same.app", "Applications/Link.app"));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[2].sizeBytes, 0);
}

TEST_F(AppScannerServiceTest, AStoppedScanGivesAnEmptyList)
{
    sample.buildStandardHome();
    std::stop_source before;
    before.request_stop();
    EXPECT_TRUE(scanner().scanInstalledApps(before.get_token()).isEmpty());

    // Stopped while the first bundle is being described.
    std::stop_source during;
    store.onQuery = [&] { during.request_stop(); };
    EXPECT_TRUE(scanner().scanInstalledApps(during.get_token()).isEmpty());
}

TEST_F(AppScannerServiceTest, AScanChangesNoAccessDate)
{
    if (!test::plainReadsMoveAccessTimes(sample.rootPath()))
        GTEST_SKIP() << test::accessTimesStandStill;
    sample.buildStandardHome();
    // Access dates older than the modification dates and than a day: relatime would update every one.
    SampleHomeBuilder::setDatesBelow(
        sample.rootPath(), QDateTime::fromString(QStringLiteral("2001-01-01T00:00:00Z"), Qt::ISODate),
        QDateTime::fromString(QStringLiteral("2002-01-01T00:00:00Z"), Qt::ISODate));
    const QMap<QString, qint64> before = SampleHomeBuilder::accessDatesBelow(sample.rootPath());

    const QList<InstalledAppItem> items = scanner().scanInstalledApps();

    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(SampleHomeBuilder::accessDatesBelow(sample.rootPath()), before);
}

TEST_F(AppScannerServiceTest, NothingIsReadThroughALinkInsideABundle)
{
    // Another application's bundle outside the scanned folders, whose executable looks launched an hour
    // after it was built: every link below leads into it, or to the system's own files.
    const QString elsewhere = sample.makeFolder(QStringLiteral("elsewhere"));
    const QString outside = sample.addApplication(
        elsewhere, {.fileName = "Outside.app",
                    .info = SampleHomeBuilder::info("com.outside.app", "Outside", "9.0", "Outside"),
                    .architectures = {cpuTypeArm64}});
    const QDateTime built = QDateTime::currentDateTime().addDays(-20);
    SampleHomeBuilder::setDates(outside + "/Contents/MacOS/Outside", built.addDays(2), built);

    struct Case
    {
        const char *bundle;
        const char *linked; // the part of the bundle that is a link
        QString target;
        bool hasIdentifier;
    };
    const QList<Case> cases{
        {"PlistToSystemFile", "Contents/Info.plist", QStringLiteral("/etc/passwd"), false},
        {"PlistToOtherList", "Contents/Info.plist", outside + "/Contents/Info.plist", false},
        {"PlistToDevice", "Contents/Info.plist", QStringLiteral("/dev/ptmx"), false},
        {"ContentsOut", "Contents", outside + "/Contents", false},
        {"MacOSOut", "Contents/MacOS", outside + "/Contents/MacOS", true},
        {"ExecutableOut", "Contents/MacOS/Outside", outside + "/Contents/MacOS/Outside", true},
    };
    for (const Case &c : cases) {
        const QString bundle = sample.addApplication(
            sample.systemApplicationsPath(),
            {.fileName = QString::fromLatin1(c.bundle) + ".app",
             .info = SampleHomeBuilder::info("com.example.inside", c.bundle, "1.0", "Outside"),
             .architectures = {cpuTypeX86_64}});
        const QString part = bundle + QLatin1Char('/') + QLatin1String(c.linked);
        ASSERT_TRUE(QFile::remove(part) || QDir(part).removeRecursively()) << part.toStdString();
        sample.makeSymlink(relative(part), c.target);
    }

    const QList<InstalledAppItem> items = scanner().scanInstalledApps();

    ASSERT_EQ(items.size(), cases.size());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bundle);
        const InstalledAppItem &item =
            itemAt(items, sample.systemApplicationsPath() + "/" + QString::fromLatin1(c.bundle) + ".app");
        EXPECT_EQ(item.bundleIdentifier, c.hasIdentifier ? QStringLiteral("com.example.inside") : QString());
        EXPECT_EQ(item.architecture, AppArchitecture::unknown);
        EXPECT_EQ(item.lastUsedSource, AppUsageSource::neverOpened);
    }
}

TEST_F(AppScannerServiceTest, AnEntryLinkingToABundleElsewhereIsDescribedThroughItsLink)
{
    // Bundles unpacked in Downloads, with entries in the applications folder linking to them (one by
    // a relative link); the second's Info.plist is itself a link out of its bundle.
    const QString downloads = sample.makeFolder(QStringLiteral("home/Downloads"));
    const QString unpacked = sample.addApplication(
        downloads, {.fileName = "Sketch.app",
                    .info = SampleHomeBuilder::info("com.example.sketch", "Sketch", "2.4", "Sketch"),
                    .architectures = {cpuTypeArm64}});
    const QString leaky = sample.addApplication(
        downloads, {.fileName = "Leaky.app",
                    .info = SampleHomeBuilder::info("com.example.leaky", "Leaky", "1.0", "Leaky"),
                    .architectures = {cpuTypeArm64}});
    const QString leakyInfo = leaky + QStringLiteral("/Contents/Info.plist");
    ASSERT_TRUE(QFile::remove(leakyInfo));
    sample.makeSymlink(relative(leakyInfo), unpacked + QStringLiteral("/Contents/Info.plist"));
    sample.makeSymlink(QStringLiteral("Applications/Sketch.app"), unpacked);
    sample.makeSymlink(QStringLiteral("Applications/Leaky.app"),
                       QStringLiteral("../home/Downloads/Leaky.app"));

    const QList<InstalledAppItem> items = scanner().scanInstalledApps();

    const InstalledAppItem &sketch = itemAt(items, sample.systemApplicationsPath() + "/Sketch.app");
    EXPECT_EQ(sketch.bundleIdentifier, "com.example.sketch");
    EXPECT_EQ(sketch.version, "2.4");
    EXPECT_EQ(sketch.architecture, AppArchitecture::appleSilicon);
    EXPECT_EQ(sketch.sizeBytes, 0);
    // What it leads to lies outside the applications folders.
    EXPECT_TRUE(sketch.isProtectedSystemApp);

    // The link is followed once; inside the bundle, links still lead nowhere.
    const InstalledAppItem &leakyItem = itemAt(items, sample.systemApplicationsPath() + "/Leaky.app");
    EXPECT_EQ(leakyItem.bundleIdentifier, QString());
    EXPECT_EQ(leakyItem.architecture, AppArchitecture::appleSilicon);
}

} // namespace
} // namespace tovrel
