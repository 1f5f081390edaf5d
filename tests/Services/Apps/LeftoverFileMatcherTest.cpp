#include "Services/Apps/LeftoverFileMatcher.h"

#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"

#include <QLocale>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace tovrel {
namespace {

using test::SampleHomeBuilder;
using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

using Category = LeftoverCategory;

TEST(LeftoverFileMatcherMatchesTest, DecidesByTheFormEachLibraryFolderUses)
{
    struct Case
    {
        const char *entry;
        const char *appName;
        const char *identifier;
        Category category;
        bool matches;
    };
    const char *editor = "com.example.editor";
    const Case cases[] = {
        // Named after the bundle identifier, as each folder names things.
        {"com.example.Editor", "Editor", editor, Category::applicationSupport, true},
        {"com.example.editor.helper", "Editor", editor, Category::caches, true},
        {"com.example.editorial", "Editor", editor, Category::caches, false},
        {"com.example.editor.plist", "Editor", editor, Category::preferences, true},
        {"com.example.editor.LSSharedFileList.plist", "Editor", editor, Category::preferences, true},
        {"com.example.editor.backup", "Editor", editor, Category::preferences, false},
        {" COM.EXAMPLE.EDITOR.PLIST\n", "Editor", " com.example.editor\t", Category::preferences, true},
        {"com.example.editor.helper", "Editor", editor, Category::containers, true},
        {"ABCDE12345.com.example.editor", "Editor", editor, Category::groupContainers, true},
        {"group.com.example.editor.shared", "Editor", editor, Category::groupContainers, true},
        {"xcom.example.editor", "Editor", editor, Category::groupContainers, false},
        {"com.example.editor.agent.plist", "Editor", editor, Category::launchAgents, true},
        {"com.example.editor", "Editor", editor, Category::launchAgents, false},
        {"com.example.editor.log", "Editor", editor, Category::logs, true},
        {"com.example.editor.savedState", "Editor", editor, Category::savedApplicationState, true},
        {"com.example.editor.savedState.old", "Editor", editor, Category::savedApplicationState, false},
        {"com.example.editor", "Editor", editor, Category::appBundle, false},
        // By name, only where a folder is named that way, and only for specific names.
        {"Editor", "Editor", editor, Category::applicationSupport, true},
        {"Editor", "Editor.app", editor, Category::caches, true},
        {"Editor.log", " Editor \n", editor, Category::logs, true},
        {"Editor", "Editor", editor, Category::containers, false},
        {"Editor.plist", "Editor", editor, Category::preferences, false},
        {"Notes", "Notes", "com.example.notes2", Category::applicationSupport, false},
        {"Go", "Go", "com.example.go", Category::applicationSupport, false},
        {"PhotoSlicer", "Photo Slicer", "com.example.slicer", Category::caches, true},
        {"Photo Slicer", "Photo Slicer", "com.example.slicer", Category::applicationSupport, true},
        {"PhotoSlicer.log", "Photo Slicer", "com.example.slicer", Category::logs, false},
        // Never: shared system folders, Apple's data, and an application without an identifier.
        {"MobileSync", "MobileSync", "com.example.mobilesync", Category::applicationSupport, false},
        {"iCloud", "iCloud", editor, Category::applicationSupport, false},
        {"iCloud", "iCloud", editor, Category::caches, true},
        {"com.apple.editor", "Editor", "com.apple", Category::caches, false},
        {"com.apple.mail", "Mail", "com.apple.mail", Category::caches, false},
        // A one-word identifier matches whole names only, never the start, end or middle of another's.
        {"com", "Tool", "com", Category::caches, true},
        {"com.plist", "Tool", "com", Category::preferences, true},
        {"com.plist", "Tool", "com", Category::launchAgents, true},
        {"com.log", "Tool", "com", Category::logs, true},
        {"com.savedState", "Tool", "com", Category::savedApplicationState, true},
        {"com.other.bank", "Tool", "com", Category::caches, false},
        {"com.good.editor.plist", "Tool", "com", Category::preferences, false},
        {"com.good.editor.agent.plist", "Tool", "com", Category::launchAgents, false},
        {"com.good.editor", "Tool", "com", Category::containers, false},
        {"ABCDE12345.com", "Tool", "com", Category::groupContainers, false},
        {"group.com.shared", "Tool", "com", Category::groupContainers, false},
        {"com.good.editor.log", "Tool", "com", Category::logs, false},
        {"com.good.savedState", "Tool", "com", Category::savedApplicationState, false},
        {"Editor", "Editor", " ", Category::applicationSupport, false},
        {"  ", "Editor", editor, Category::applicationSupport, false},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(LeftoverFileMatcher::matches(QString::fromUtf8(testCase.entry),
                                               QString::fromUtf8(testCase.appName),
                                               QString::fromUtf8(testCase.identifier), testCase.category),
                  testCase.matches)
            << testCase.entry << " for " << testCase.appName << " / " << testCase.identifier << " in "
            << rawValue(testCase.category).toStdString();
    }
}

class LeftoverFileMatcherTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { QLocale::setDefault(QLocale::c()); }

    static InstalledAppItem editor()
    {
        InstalledAppItem app;
        app.name = QStringLiteral("Editor Pro");
        app.alternateNames = {QStringLiteral("Editor"), QStringLiteral("Editor Pro")};
        app.bundleIdentifier = QStringLiteral("com.example.editor");
        return app;
    }

    QList<std::pair<Category, QString>> categoriesAndNames(const QList<LeftoverItem> &items) const
    {
        QList<std::pair<Category, QString>> found;
        for (const LeftoverItem &item : items)
            found.append({item.category, item.displayName});
        return found;
    }

    SampleHomeBuilder sample;
};

TEST_F(LeftoverFileMatcherTest, FindsTheLeftoversOfEveryLibraryFolderLargestFirst)
{
    sample.buildStandardHome();
    // One clearly larger leftover, so the order by size shows whatever the file system rounds to.
    sample.addLibraryItem("Library/Caches", "com.example.editor", 200'000, true);

    const QList<LeftoverItem> items = LeftoverFileMatcher(sample.homePath()).findLeftovers(editor());

    EXPECT_THAT(categoriesAndNames(items),
                UnorderedElementsAre(Pair(Category::applicationSupport, "com.example.Editor"),
                                     Pair(Category::applicationSupport, "Editor"),
                                     Pair(Category::caches, "com.example.editor"),
                                     Pair(Category::caches, "com.example.editor.helper"),
                                     Pair(Category::preferences, "com.example.editor.plist"),
                                     Pair(Category::preferences, "com.example.editor.LSSharedFileList.plist"),
                                     Pair(Category::preferences, "ByHost/com.example.editor.0123-4567.plist"),
                                     Pair(Category::containers, "com.example.editor"),
                                     Pair(Category::groupContainers, "ABCDE12345.com.example.editor"),
                                     Pair(Category::launchAgents, "com.example.editor.agent.plist"),
                                     Pair(Category::logs, "Editor.log"),
                                     Pair(Category::savedApplicationState, "com.example.editor.savedState")));
    ASSERT_FALSE(items.isEmpty());
    EXPECT_EQ(items.first().displayName, QStringLiteral("com.example.editor"));
    EXPECT_GE(items.first().sizeBytes, 200'000);
    EXPECT_TRUE(
        std::is_sorted(items.cbegin(), items.cend(), [](const LeftoverItem &left, const LeftoverItem &right) {
            return left.sizeBytes > right.sizeBytes;
        }));
    for (const LeftoverItem &item : items) {
        EXPECT_TRUE(item.isSelected);
        EXPECT_EQ(item.id, item.url);
        const QString folder =
            sample.homePath() + QLatin1Char('/') + relativeLibrarySubpath(item.category).value();
        EXPECT_EQ(item.url, folder + QLatin1Char('/') + item.displayName);
    }
}

TEST_F(LeftoverFileMatcherTest, EqualSizesAreOrderedByNameIgnoringCase)
{
    for (const char *name :
         {"com.example.editor.Beta", "com.example.editor.alpha", "com.example.editor.Alpha2"})
        sample.addLibraryItem("Library/Caches", name);

    const QList<LeftoverItem> items = LeftoverFileMatcher(sample.homePath()).findLeftovers(editor());

    EXPECT_THAT(categoriesAndNames(items), ElementsAre(Pair(Category::caches, "com.example.editor.alpha"),
                                                       Pair(Category::caches, "com.example.editor.Alpha2"),
                                                       Pair(Category::caches, "com.example.editor.Beta")));
}

TEST_F(LeftoverFileMatcherTest, OffersNothingTheGuardRefuses)
{
    // A matching name that leads out of the library through a link.
    const QString outside = sample.makeFolder("elsewhere/data");
    sample.makeSymlink("home/Library/Caches/com.example.editor.link", outside);
    sample.addLibraryItem("Library/Caches", "com.example.editor.kept");

    const QList<LeftoverItem> items = LeftoverFileMatcher(sample.homePath()).findLeftovers(editor());

    EXPECT_THAT(categoriesAndNames(items), ElementsAre(Pair(Category::caches, "com.example.editor.kept")));
}

TEST_F(LeftoverFileMatcherTest, ProtectedAppleOrAnonymousApplicationsHaveNoLeftovers)
{
    sample.buildStandardHome();
    const LeftoverFileMatcher matcher(sample.homePath());

    InstalledAppItem protectedApp = editor();
    protectedApp.isProtectedSystemApp = true;
    InstalledAppItem anonymous = editor();
    anonymous.bundleIdentifier.clear();
    InstalledAppItem safari;
    safari.name = QStringLiteral("Safari");
    safari.bundleIdentifier = QStringLiteral("com.apple.Safari");

    for (const InstalledAppItem &app : {protectedApp, anonymous, safari})
        EXPECT_TRUE(matcher.findLeftovers(app).isEmpty()) << app.bundleIdentifier.toStdString();
}

TEST_F(LeftoverFileMatcherTest, AStoppedSearchMatchesNoFurtherLibraryEntry)
{
    sample.buildStandardHome();
    std::stop_source stop;
    stop.request_stop();

    const QList<LeftoverItem> items =
        LeftoverFileMatcher(sample.homePath()).findLeftovers(editor(), stop.get_token());

    // The per-machine preferences are the one listing that does not look at the stop request.
    for (const LeftoverItem &item : items)
        EXPECT_TRUE(item.displayName.startsWith(QStringLiteral("ByHost/"))) << item.displayName.toStdString();
}

TEST_F(LeftoverFileMatcherTest, AOneWordIdentifierNeverClaimsAnotherApplicationsData)
{
    sample.buildStandardHome();
    sample.addLibraryItem("Library/Caches", "com.other.bank", 100, true);
    sample.addLibraryItem("Library/Preferences", "com.good.editor.plist", 100);
    sample.addLibraryItem("Library/Caches", "com", 100, true);
    InstalledAppItem tool;
    tool.name = QStringLiteral("Tool");
    tool.bundleIdentifier = QStringLiteral("com");

    const QList<LeftoverItem> items = LeftoverFileMatcher(sample.homePath()).findLeftovers(tool);

    EXPECT_THAT(categoriesAndNames(items), ElementsAre(Pair(Category::caches, "com")));
}

TEST_F(LeftoverFileMatcherTest, ManyApplicationsSearchedAtOnceFindEachWhatItFindsAlone)
{
    sample.buildStandardHome();
    sample.addLibraryItem("Library/Caches", "com", 100, true);
    sample.addLibraryItem("Library/Group Containers", "group.com.example.viewer.shared", 100, true);
    InstalledAppItem editorApp = editor();
    editorApp.id = QStringLiteral("/Applications/Editor Pro.app");
    InstalledAppItem tool;
    tool.id = QStringLiteral("/Applications/Tool.app");
    tool.name = QStringLiteral("Tool");
    tool.bundleIdentifier = QStringLiteral("com");
    InstalledAppItem viewer;
    viewer.id = QStringLiteral("/Applications/Viewer.app");
    viewer.name = QStringLiteral("Viewer");
    viewer.bundleIdentifier = QStringLiteral("com.example.viewer");
    const LeftoverFileMatcher matcher(sample.homePath());

    const QHash<QString, QList<LeftoverItem>> found = matcher.findLeftoversOfEach({editorApp, tool, viewer});

    ASSERT_EQ(found.size(), 3);
    for (const InstalledAppItem &app : {editorApp, tool, viewer}) {
        EXPECT_FALSE(found.value(app.id).isEmpty()) << app.name.toStdString();
        EXPECT_EQ(found.value(app.id), matcher.findLeftovers(app)) << app.name.toStdString();
    }
}

} // namespace
} // namespace tovrel
