#include "Services/Safety/PathSafetyGuardFixture.h"

#include <QDir>
#include <QFileInfo>

namespace tovrel::test {
namespace {

const QString allowed = QStringLiteral("allowed");

using PathSafetyGuardRulesTest = PathSafetyGuardFixture;

TEST_F(PathSafetyGuardRulesTest, ApplicationBundlesOnlyInsideTheApplicationFolders)
{
    home.makeFolder("Downloads/Real.app");
    home.makeSymlink("Applications/Escape.app", home.filePath("Downloads/Real.app"));
    const QString mustLiveInside =
        QStringLiteral("App bundle must live inside /Applications or ~/Applications.");
    const QString onlyApps = QStringLiteral("Only .app bundles can be removed by the App Uninstaller.");
    const struct
    {
        QString path;
        std::optional<QString> identifier;
        QString expected;
    } cases[] = {
        {"/Applications/Editor.app", "com.example.editor", allowed},
        {"/Applications/Editor.APP/", "com.example.editor", allowed},
        {"/Applications/Vendor/Suite/Editor.app", "com.example.editor", allowed},
        {"Applications/Editor.app", std::nullopt, allowed},
        {"/Applications/Tools", "com.example.tools", onlyApps},
        {"/Applications/.app", std::nullopt, onlyApps},
        {"Downloads/Real.app", "com.example.real", mustLiveInside},
        {"Applications/Escape.app", "com.example.real", mustLiveInside},
        {"/Applications/../Editor.app", "com.example.editor", mustLiveInside},
        {"/opt/Editor.app", "com.example.editor",
         QStringLiteral("System-critical path '/opt' is strictly protected.")},
        {"/Applications/Tovrel.app", "COM.Tovrel.App",
         QStringLiteral("Tovrel cannot uninstall itself while running.")},
        {"/Applications/Tovrel.app", QString(), allowed},
        {"/Applications/Safari.app", "com.apple.Safari",
         QStringLiteral("Apple built-in system application 'com.apple.safari' is protected.")},
        {"Downloads/Finder.app", "com.apple.finder",
         QStringLiteral("Apple built-in system application 'com.apple.finder' is protected.")},
        {"/Applications/Xcode.app", "com.apple.dt.Xcode", allowed},
        {"/Applications/Utilities/Grapher.app", "com.apple.grapher",
         QStringLiteral("macOS Utilities app is protected.")},
        {"/Applications/Utilities/Monitor.app", "com.example.monitor", allowed},
        {"/Applications/Utilities/Grapher.app", std::nullopt, allowed},
    };
    for (const auto &c : cases)
        EXPECT_EQ(verdictText(
                      guard.validateTrashOperation(at(c.path), AppUninstallerBundleContext{}, c.identifier)),
                  c.expected)
            << c.path.toStdString();
}

TEST(PathSafetyGuardUtilitiesTest, AUtilityReachedThroughALinkedApplicationsFolderStaysProtected)
{
    // The user's application folder is a link to the system-wide one (dangling on this machine: the
    // guard follows it all the same).
    TemporaryHome home;
    home.makeSymlink("Applications", "/Applications");
    const PathSafetyGuard guard(home.path(), QStringList{home.filePath("Applications")});
    EXPECT_EQ(verdictText(guard.validateTrashOperation(home.filePath("Applications/Utilities/Grapher.app"),
                                                       AppUninstallerBundleContext{},
                                                       QStringLiteral("com.apple.grapher"))),
              QStringLiteral("macOS Utilities app is protected."));
    EXPECT_EQ(verdictText(guard.validateTrashOperation(home.filePath("Applications/Editor.app"),
                                                       AppUninstallerBundleContext{},
                                                       QStringLiteral("com.example.ed"))),
              allowed);
}

TEST_F(PathSafetyGuardRulesTest, LeftoversOnlyInsideTheirCategoryFolder)
{
    home.makeFolder("Library/Caches/com.apple.Safari");
    home.makeSymlink("Library/Caches/innocent", "com.apple.Safari");
    home.makeSymlink("Library/Caches/out", home.filePath("Documents"));
    const QString appleData = QStringLiteral("Apple system preferences and data are strictly protected.");
    const QString insideCaches =
        QStringLiteral("Leftover item must strictly reside inside ~/Library/Caches.");
    expectVerdicts(
        {
            {"Library/Caches/com.example.app", allowed},
            {"Library/Caches/com.example.app/deep/file", allowed},
            {"Library/Caches", insideCaches},
            {"Library/Caches/", insideCaches},
            {"Library/Preferences/com.example.app.plist", insideCaches},
            {"Library/Caches/out/report.pdf", insideCaches},
            {"Library/Caches/Apple", appleData},
            {"Library/Caches/aPPLE", appleData},
            {"Library/Caches/COM.APPLE.Something", appleData},
            {"Library/Caches/innocent", appleData},
            {"Library/Caches/AppleStuff", allowed},
        },
        AppUninstallerLeftoverContext{LeftoverCategory::caches});

    EXPECT_EQ(
        verdictText(guard.validateTrashOperation(home.filePath("Library/LaunchAgents/x.plist"),
                                                 AppUninstallerLeftoverContext{LeftoverCategory::logs})),
        QStringLiteral("Leftover item must strictly reside inside ~/Library/Logs."));
    EXPECT_EQ(verdictText(guard.validateTrashOperation(
                  home.filePath("Library/LaunchAgents/x.plist"),
                  AppUninstallerLeftoverContext{LeftoverCategory::launchAgents})),
              allowed);
    EXPECT_EQ(
        verdictText(guard.validateTrashOperation(QStringLiteral("/Applications/Editor.app"),
                                                 AppUninstallerLeftoverContext{LeftoverCategory::appBundle})),
        QStringLiteral("Invalid leftover category for file path."));
}

TEST_F(PathSafetyGuardRulesTest, StaleFilesOnlyInsideTheUserFoldersAndAddedFolders)
{
    home.makeFolder("Pictures/Trip.photoslibrary/originals");
    home.makeSymlink("Pictures/album", "Trip.photoslibrary/originals");
    home.makeSymlink("Downloads/cache", home.filePath("Library/Caches"));
    home.makeSymlink("Downloads/music", home.filePath("Music/albums"));
    home.makeFolder("Projects");
    home.makeSymlink("Downloads/projects", home.filePath("Projects"));
    const QString outside = QStringLiteral("File is outside allowed user scan directories.");
    const QString library = QStringLiteral("~/Library files are protected from stale-file cleanup.");
    const QString photos = QStringLiteral("Photos Library internal files are strictly protected.");
    const QString applications = QStringLiteral("/Applications is protected from stale-file cleanup.");

    expectVerdicts(
        {
            {"Downloads/installer.iso", allowed},
            {"Desktop/a/b/c.mov", allowed},
            {"Documents/report.pdf", allowed},
            {"Movies/clip.mp4", allowed},
            {"notes.txt", outside},
            {"Music/song.mp3", outside},
            {"Pictures/Trip.photoslibrary/originals/1.heic", outside},
            {"Library/Caches/x", library},
            {"Downloads/cache/x", library},
            {"/Applications/Editor.app", applications},
            {"/Applications", applications},
            // Links out of an allowed folder lead nowhere allowed, also with ".." after them.
            {"Downloads/music/song.mp3", outside},
            {"Downloads/music/../song.mp3", outside},
            {"Downloads/projects/build.log", outside},
        },
        StaleFileContext{});

    expectVerdicts(
        {
            {"Pictures/Trip.photoslibrary/originals/1.heic", photos},
            {"Pictures/TRIP.PHOTOSLIBRARY/x", photos},
            {"Pictures/album/1.heic", photos},
            {"Pictures/holiday.jpg", allowed},
            {"Projects/build.log", allowed},
            {"Downloads/projects/build.log", outside},
            {"/mnt/external/backup.tar", allowed},
            {"/mnt/externals/backup.tar", outside},
            // The home folder is no scan folder, so a file lying directly in it stays outside.
            {"notes.txt", outside},
        },
        StaleFileContext{QStringList{home.filePath("Pictures"), home.filePath("Projects"),
                                     QStringLiteral("/mnt/external"), home.path(), QStringLiteral("/etc"),
                                     home.filePath("Library")}});

    // A folder holding the home folder is no scan folder either, so the home's neighbours stay outside.
    const QString parent = QFileInfo(home.path()).path();
    EXPECT_EQ(verdictText(guard.validateTrashOperation(parent + QStringLiteral("/elsewhere/x"),
                                                       StaleFileContext{QStringList{parent}})),
              outside);
}

TEST_F(PathSafetyGuardRulesTest, SystemDataOnlyInApprovedPlaces)
{
    const QString notApproved = QStringLiteral("Path is not an approved System Data cleanup location.");
    auto appleCache = [](const char *name) {
        return QStringLiteral("Apple system cache '%1' is protected.").arg(QString::fromUtf8(name));
    };
    home.makeFolder("Library/Caches/com.apple.Safari");
    home.makeSymlink("Library/Caches/harmless", "com.apple.Safari");
    expectVerdicts(
        {
            {"Library/Caches/com.example.app", allowed},
            {"Library/Caches/Homebrew", allowed},
            {"Library/Caches/CloudKit", appleCache("CloudKit")},
            {"Library/Caches/x/GeoServices", appleCache("GeoServices")},
            {"Library/Caches/familycircled", appleCache("familycircled")},
            {"Library/Caches/harmless", appleCache("com.apple.Safari")},
            {"Library/Caches/com.apple.Safari/deep/file.db", allowed},
            {"Library/Caches", notApproved},
            {"Library/Developer/Xcode/DerivedData", allowed},
            {"Library/Developer/Xcode/DerivedData/App-abc/Build", allowed},
            {"Library/Developer/Xcode/DerivedDataOld", notApproved},
            {"Library/Developer/CoreSimulator/Caches", allowed},
            {"Library/Developer/Xcode/iOS DeviceSupport/17.0", allowed},
            {".npm/_cacache", allowed},
            {".cargo/registry/cache/x.crate", allowed},
            {".gradle/caches", allowed},
            {".gradle", notApproved},
            {"Library/Application Support/MobileSync/Backup", allowed},
            {"Library/Application Support/MobileSync/Backup/0000-1111", allowed},
            {"Downloads/Installer.dmg", allowed},
            {"Desktop/Archive.ZIP", allowed},
            {"Downloads/notes.txt", notApproved},
            {"Library/Installer.pkg",
             QStringLiteral("~/Library files are protected from stale-file cleanup.")},
            {"/Users/other/Desktop/Installer.dmg",
             QStringLiteral("File is outside allowed user scan directories.")},
        },
        SystemDataCulpritContext{});
}

TEST_F(PathSafetyGuardRulesTest, LaunchAgentsOnlyInTheUsersOwnFolder)
{
    home.writeFile("Library/LaunchAgents/com.apple.hidden.plist");
    home.makeSymlink("Library/LaunchAgents/com.example.alias.plist", "com.apple.hidden.plist");
    const QString onlyUserAgents =
        QStringLiteral("Only user LaunchAgents inside ~/Library/LaunchAgents may be modified.");
    expectVerdicts(
        {
            {"Library/LaunchAgents/com.example.agent.plist", allowed},
            {"Library/LaunchAgents/com.example.agent.PLIST", allowed},
            {"Library/LaunchAgents/notes.txt",
             QStringLiteral("Only .plist LaunchAgent entries are supported.")},
            {"Library/LaunchAgents/COM.APPLE.x.plist", QStringLiteral("Apple LaunchAgents are protected.")},
            {"Library/LaunchAgents/com.example.alias.plist",
             QStringLiteral("Apple LaunchAgents are protected.")},
            {"Library/LaunchAgents", onlyUserAgents},
            {"Library/LaunchAgentsOld/x.plist", onlyUserAgents},
            {"/Library/LaunchAgents/com.example.agent.plist",
             QStringLiteral("System-critical path '/Library' is strictly protected.")},
        },
        UserLaunchAgentContext{});
}

TEST_F(PathSafetyGuardRulesTest, ScanFoldersExcludeSystemPlacesTheLibraryAndTheHomeFolder)
{
    home.makeSymlink("Desktop/toRoot", "/");
    home.makeSymlink("Desktop/toHome", home.path());
    home.makeSymlink("Desktop/toEtc", "/etc");
    home.makeSymlink("Desktop/toLibrary", home.filePath("Library/Caches"));
    const QString wholeHome =
        QStringLiteral("Please select a specific subfolder rather than your entire Home directory.");
    const QString library = QStringLiteral(
        "~/Library is managed separately under System Data and cannot be scanned as user files.");
    const QString volumeRoot = QStringLiteral("Cannot scan the entire startup volume root.");
    auto system = [](const char *prefix) {
        return QStringLiteral("System path '%1' cannot be added for file deletion.")
            .arg(QString::fromUtf8(prefix));
    };
    const QList<GuardCase> cases{
        {"/", volumeRoot},
        {"/usr/..", volumeRoot},
        {"Desktop/toRoot", volumeRoot},
        {"/Applications", system("/Applications")},
        {"/Applications/Games", system("/Applications")},
        {"/Library/Fonts", system("/Library")},
        {"/private/var/log", system("/private/var/log")},
        {"/boot", system("/boot")},
        {"Desktop/toEtc", system("/etc")},
        {"/var/cache", QStringLiteral("System path '/var' cannot be added.")},
        {"Library", library},
        {"Library/Caches/x", library},
        {"Desktop/toLibrary", library},
        {home.path(), wholeHome},
        {"Projects/..", wholeHome},
        {"Desktop/toHome", wholeHome},
        {QFileInfo(home.path()).path(), wholeHome},
        // The Trash, whose every item the guard refuses.
        {".local/share/Trash",
         QStringLiteral("Protected user directory '~/.local/share/Trash' cannot be moved to Trash.")},
        {".local/share/Trash/files",
         QStringLiteral("Sensitive directory '~/.local/share/Trash' is protected.")},
        {".Trash", QStringLiteral("Protected user directory '~/.Trash' cannot be moved to Trash.")},
        {".local/share", allowed},
        {"Projects", allowed},
        {"Downloads", allowed},
        {".ssh", allowed},
        {"/mnt/external", allowed},
        {"/Applicationsx", allowed},
    };
    for (const GuardCase &c : cases)
        EXPECT_EQ(verdictText(guard.canAddAsCustomScanRoot(at(c.path))), c.expected) << c.path.toStdString();

    const struct
    {
        const char *homeFolder;
        const char *folder;
        QString expected;
    } otherHomes[] = {
        {"/Users/a", "/tmp", QStringLiteral("System path '/tmp' cannot be added.")},
        {"/Users/a", "/private/tmp/x", QStringLiteral("System path '/private' cannot be added.")},
        {"/Users/a", "/Users", wholeHome},
        {"/Users/a", "/Users/b", allowed},
        {"/home/a", "/home", wholeHome},
        {"/home/a", "/home/a/", wholeHome},
        {"/home/a", "/home/ab", allowed},
        {"/var/folders/zz/home", "/var/folders", wholeHome},
        {"/var/folders/zz/home", "/var/folders/other", allowed},
    };
    for (const auto &c : otherHomes)
        EXPECT_EQ(verdictText(PathSafetyGuard(QString::fromUtf8(c.homeFolder))
                                  .canAddAsCustomScanRoot(QString::fromUtf8(c.folder))),
                  c.expected)
            << c.homeFolder << " " << c.folder;
}

} // namespace
} // namespace tovrel::test
