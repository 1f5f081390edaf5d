#include "Services/Safety/PathSafetyGuardFixture.h"

#include "Platform/PathForms.h"
#include "support/DeepTree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tovrel::test {
namespace {

const QString allowed = QStringLiteral("allowed");
const QString outsideScanFolders = QStringLiteral("File is outside allowed user scan directories.");

QString systemCritical(const char *prefix)
{
    return QStringLiteral("System-critical path '%1' is strictly protected.").arg(QString::fromUtf8(prefix));
}

QString runtimePath(const char *root)
{
    return QStringLiteral("System runtime path '%1' is strictly protected.").arg(QString::fromUtf8(root));
}

using PathSafetyGuardTest = PathSafetyGuardFixture;

TEST_F(PathSafetyGuardTest, TheVolumeRootIsRefusedHoweverItIsReached)
{
    home.makeSymlink("Downloads/toRoot", "/");
    home.makeSymlink("Downloads/up", "../../../../../../../..");
    const QString root = QStringLiteral("Root filesystem paths are strictly protected.");
    expectVerdicts(
        {
            {"/", root},
            {"//", root},
            {"/./..", root},
            {"Downloads/toRoot", root},
            {"Downloads/toRoot/", root},
            {"Downloads/up", root},
            {"Downloads/file.bin", allowed},
        },
        StaleFileContext{});
    EXPECT_EQ(verdictText(guard.validateTrashOperation(QString(), StaleFileContext{})), root);
    // The system reads a path up to its first NUL, so that is what is judged.
    const QChar nul(u'\0');
    EXPECT_EQ(verdictText(guard.validateTrashOperation(nul + QStringLiteral("/Users/a/Downloads/x"),
                                                       StaleFileContext{})),
              root);
    EXPECT_EQ(verdictText(guard.validateTrashOperation(
                  home.filePath(".ssh") + nul + QStringLiteral("/../Downloads/x"), StaleFileContext{})),
              QStringLiteral("Protected user directory '~/.ssh' cannot be moved to Trash."));
    // A caller that cleans the text first hands the system what lies before the NUL once ".." has
    // eaten through it: that path is judged as well.
    EXPECT_EQ(verdictText(guard.validateTrashOperation(
                  home.filePath("Downloads/x") + nul + QStringLiteral("/../../.ssh"), StaleFileContext{})),
              QStringLiteral("Protected user directory '~/.ssh' cannot be moved to Trash."));
    EXPECT_EQ(verdictText(guard.canAddAsCustomScanRoot(home.filePath("Downloads/x") + nul +
                                                       QStringLiteral("/../../Library"))),
              QStringLiteral(
                  "~/Library is managed separately under System Data and cannot be scanned as user files."));
}

TEST_F(PathSafetyGuardTest, FolderMetadataFilesAreRefusedByNameInEveryForm)
{
    home.writeFile("Downloads/real/.DS_Store");
    home.makeSymlink("Downloads/innocent", "real/.DS_Store");
    const QString metadata = QStringLiteral("macOS folder metadata files are protected.");
    expectVerdicts(
        {
            {"Downloads/.DS_Store", metadata},
            {"Downloads/deep/er/.localized", metadata},
            {"Documents/.CFUserTextEncoding", metadata},
            {"Downloads/.DS_Store/", metadata},
            {"Downloads/.DS_Store//", metadata},
            {"Downloads/real/.DS_Store/.", metadata},
            {"Downloads/innocent", metadata},
            // Outside every allowed folder the name still decides first.
            {"/System/.DS_Store", metadata},
            // Names compare exactly.
            {"Downloads/.ds_store", allowed},
            {"Downloads/.DS_Store.bak", allowed},
            {"Downloads/real/.DS_Store/..", allowed},
        },
        StaleFileContext{});
}

TEST_F(PathSafetyGuardTest, SystemPrefixesAreRefusedInBothForms)
{
    home.makeSymlink("Downloads/toSystem", "/System/Library");
    home.makeSymlink("Downloads/toEtc", "/etc");
    home.makeSymlink("Downloads/toEtcDefault", "/etc/default");
    home.makeSymlink("Downloads/chain", "toSystem");
    expectVerdicts(
        {
            {"/System", systemCritical("/System")},
            {"/System/Library/x", systemCritical("/System")},
            {"/usr/local/bin/tool", systemCritical("/usr")},
            {"/Library/LaunchAgents/x.plist", systemCritical("/Library")},
            {"/private/var/log/system.log", systemCritical("/private/var/log")},
            {"/var/log/syslog", systemCritical("/var/log")},
            {"/boot/vmlinuz", systemCritical("/boot")},
            {"/proc/1/status", systemCritical("/proc")},
            {"/sys/class", systemCritical("/sys")},
            {"/run/user", systemCritical("/run")},
            {"/lib/x86_64-linux-gnu", systemCritical("/lib")},
            {"/lib64", systemCritical("/lib64")},
            {"/libx32/x", systemCritical("/libx32")},
            {"/srv/www", systemCritical("/srv")},
            {"/snap/core", systemCritical("/snap")},
            {"/lost+found/#123", systemCritical("/lost+found")},
            {"/usr/../etc/passwd", systemCritical("/etc")},
            {"Downloads/toSystem", systemCritical("/System")},
            {"Downloads/toSystem/Extensions/x.kext", systemCritical("/System")},
            {"Downloads/chain/x", systemCritical("/System")},
            {"Downloads/toEtc/passwd", systemCritical("/etc")},
            // ".." after a link leaves the link's target, wherever the text seems to point.
            {"Downloads/toEtcDefault/../passwd", systemCritical("/etc")},
            // A name that merely begins like a prefix is no descendant.
            {"/Systemic/x", outsideScanFolders},
            {"/usrlocal", outsideScanFolders},
        },
        StaleFileContext{});
}

TEST_F(PathSafetyGuardTest, RuntimeRootsAreRefusedUnlessTheHomeLiesInsideThem)
{
    // The temporary home lies in the temporary folder, which therefore stays open to it.
    ASSERT_TRUE(home.path().startsWith(QDir::tempPath() + QLatin1Char('/')));
    expectVerdicts(
        {
            {"/var/cache/x", runtimePath("/var")},
            {"/private/tmp/x", runtimePath("/private")},
            {"/var/log/x", systemCritical("/var/log")},
            {QDir::tempPath() + QStringLiteral("/elsewhere/x"), outsideScanFolders},
        },
        StaleFileContext{});

    const struct
    {
        const char *homeFolder;
        const char *path;
        QString expected;
    } cases[] = {
        {"/Users/a", "/tmp/x", runtimePath("/tmp")},
        {"/Users/a", "/private/tmp/x", runtimePath("/private")},
        {"/Users/a", "/var/folders/x", runtimePath("/var")},
        {"/home/a", "/tmp/x", runtimePath("/tmp")},
        {"/home/a", "/var", runtimePath("/var")},
        {"/var/folders/zz/home", "/var/folders/x", outsideScanFolders},
        {"/var/folders/zz/home", "/var/db/x", systemCritical("/var/db")},
        {"/var/folders/zz/home", "/tmp/x", runtimePath("/tmp")},
        {"/var/folders/zz/home", "/var/folders/zz/home/Downloads/x", allowed},
    };
    for (const auto &c : cases) {
        const PathSafetyGuard other(QString::fromUtf8(c.homeFolder));
        EXPECT_EQ(verdictText(other.validateTrashOperation(QString::fromUtf8(c.path), StaleFileContext{})),
                  c.expected)
            << c.homeFolder << " " << c.path;
    }
}

TEST_F(PathSafetyGuardTest, TheHomeFolderAndItsPrimaryFoldersAreRefused)
{
    home.makeSymlink("Desktop/toHome", home.path());
    home.makeSymlink("Desktop/toDownloads", home.filePath("Downloads"));
    home.makeSymlink("Desktop/toLibrary", "../Library");
    const QString homeFolder = QStringLiteral("Your home folder cannot be moved to Trash.");
    auto primary = [](const char *name) {
        return QStringLiteral("Primary user folder '%1' cannot be moved to Trash.")
            .arg(QString::fromUtf8(name));
    };
    expectVerdicts(
        {
            {home.path(), homeFolder},
            {home.path() + QStringLiteral("/"), homeFolder},
            {"Downloads/..", homeFolder},
            {"Desktop/toHome", homeFolder},
            {"Downloads", primary("Downloads")},
            {"Downloads/", primary("Downloads")},
            {"Desktop/toDownloads", primary("Downloads")},
            {"Desktop/toHome/Documents", primary("Documents")},
            {"Pictures", primary("Pictures")},
            {"Applications", primary("Applications")},
            {"Library", primary("Library")},
            {"Desktop/toLibrary", primary("Library")},
            {"Downloads/file.bin", allowed},
            // Inside an allowed folder as written, but really in another one.
            {"Desktop/toHome/Downloads/file.bin", outsideScanFolders},
            {"Downloads2", outsideScanFolders},
        },
        StaleFileContext{});

    // A folder holding the home folder takes it along, even where a link lets a rule reach that folder.
    home.makeSymlink(".npm/_cacache", "/");
    guard = guard.renewed();
    const QString parent = QFileInfo(home.path()).path();
    expectVerdicts(
        {
            {QStringLiteral(".npm/_cacache") + parent, homeFolder},
            {QStringLiteral(".npm/_cacache") + parent + QStringLiteral("/elsewhere"), allowed},
        },
        SystemDataCulpritContext{});
}

TEST_F(PathSafetyGuardTest, SensitiveHomeFoldersAreRefusedWithWhatLiesBelowThem)
{
    home.makeSymlink("Downloads/keys", home.filePath(".ssh"));
    home.makeSymlink("Downloads/trashed", "../.local/share/Trash/files");
    home.makeSymlink("Library/Caches/mailbox", home.filePath("Library/Mail"));
    auto folder = [](const char *subpath) {
        return QStringLiteral("Protected user directory '~/%1' cannot be moved to Trash.")
            .arg(QString::fromUtf8(subpath));
    };
    auto inside = [](const char *subpath) {
        return QStringLiteral("Sensitive directory '~/%1' is protected.").arg(QString::fromUtf8(subpath));
    };
    const QList<GuardCase> cases{
        {".ssh", folder(".ssh")},
        {".ssh/id_ed25519", inside(".ssh")},
        {"Downloads/keys", folder(".ssh")},
        {"Downloads/keys/id_ed25519", inside(".ssh")},
        {"Downloads/../.ssh/config", inside(".ssh")},
        {".Trash", folder(".Trash")},
        {".Trash/old.txt", inside(".Trash")},
        {".local/share/Trash", folder(".local/share/Trash")},
        {"Downloads/trashed/old.txt", inside(".local/share/Trash")},
        {".gnupg/pubring.kbx", inside(".gnupg")},
        {".aws/credentials", inside(".aws")},
        {".kube/config", inside(".kube")},
        {"Library/Mail", folder("Library/Mail")},
        {"Library/Mail/V10/box", inside("Library/Mail")},
        {"Library/Caches/mailbox/V10", inside("Library/Mail")},
        {"Library/Keychains/login.keychain-db", inside("Library/Keychains")},
        {"Library/Mobile Documents/x", inside("Library/Mobile Documents")},
        {"Library/Application Support/Apple", folder("Library/Application Support/Apple")},
        {"Library/Application Support/Apple/x", inside("Library/Application Support/Apple")},
        {"Library/Application Support/com.apple.TCC/TCC.db",
         inside("Library/Application Support/com.apple.TCC")},
        {"Library/Application Support/iCloud/x", inside("Library/Application Support/iCloud")},
        // Only the named folders: their neighbours pass the common checks.
        {"Library/Caches/com.example.app", allowed},
        {"Library/Application Support/AppleScript",
         QStringLiteral("Path is not an approved System Data cleanup location.")},
        {".sshd/x", QStringLiteral("Path is not an approved System Data cleanup location.")},
        {".local/share/other", QStringLiteral("Path is not an approved System Data cleanup location.")},
    };
    expectVerdicts(cases, SystemDataCulpritContext{});
}

TEST_F(PathSafetyGuardTest, AFolderHoldingAProtectedFolderIsRefusedAsThatFolder)
{
    home.makeFolder("Library/Application Support/Apple");
    home.makeFolder("Downloads/keys/gnupg");
    home.makeSymlink(".gnupg", home.filePath("Downloads/keys/gnupg"));
    home.makeSymlink("Downloads/toLocal", home.filePath(".local"));
    home.makeSymlink("Library/Caches/share", home.filePath(".local/share"));
    auto folder = [](const char *subpath) {
        return QStringLiteral("Protected user directory '~/%1' cannot be moved to Trash.")
            .arg(QString::fromUtf8(subpath));
    };
    expectVerdicts(
        {
            {".local", folder(".local/share/Trash")},
            {".local/share", folder(".local/share/Trash")},
            {"Library/Caches/share", folder(".local/share/Trash")},
            {"Library/Application Support", folder("Library/Application Support/com.apple.TCC")},
            // The folder a protected one's link leads into holds it too.
            {"Downloads/keys", folder(".gnupg")},
        },
        SystemDataCulpritContext{});
    expectVerdicts({{"Downloads/toLocal", folder(".local/share/Trash")},
                    {"Downloads/keys", folder(".gnupg")},
                    {"Downloads/keys-other", allowed}},
                   StaleFileContext{});
    expectVerdicts({{"Library/Application Support", folder("Library/Application Support/com.apple.TCC")},
                    {"Library/Application Support/Editor", allowed}},
                   AppUninstallerLeftoverContext{LeftoverCategory::applicationSupport});
}

TEST_F(PathSafetyGuardTest, TheAdministratorsHomeIsRefusedUnlessItIsTheHomeJudgedFor)
{
    expectVerdicts({{"/root", systemCritical("/root")},
                    {"/root/Downloads/x", systemCritical("/root")},
                    {"/rooted/x", outsideScanFolders}},
                   StaleFileContext{});
    EXPECT_EQ(verdictText(guard.canAddAsCustomScanRoot(QStringLiteral("/root/Projects"))),
              QStringLiteral("System path '/root' cannot be added for file deletion."));

    const PathSafetyGuard administrator(QStringLiteral("/root"));
    EXPECT_EQ(verdictText(administrator.validateTrashOperation(QStringLiteral("/root/Downloads/x"),
                                                               StaleFileContext{})),
              allowed);
    EXPECT_EQ(verdictText(administrator.validateTrashOperation(QStringLiteral("/root"), StaleFileContext{})),
              QStringLiteral("Your home folder cannot be moved to Trash."));
    EXPECT_EQ(verdictText(administrator.canAddAsCustomScanRoot(QStringLiteral("/root/Projects"))), allowed);
}

TEST_F(PathSafetyGuardTest, TheTrashTheEnvironmentNamesIsProtectedWhereverItLies)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const TemporaryHome elsewhere;
    auto protectedTrash = [this](const char *dataHome) {
        qputenv("XDG_DATA_HOME", QFile::encodeName(at(QString::fromUtf8(dataHome))));
        return PathSafetyGuard(home.path(), guard.applicationsDirectories());
    };

    const PathSafetyGuard inHome = protectedTrash("data");
    const PathSafetyGuard outside = protectedTrash(elsewhere.path().toUtf8().constData());
    qputenv("XDG_DATA_HOME", saved);

    EXPECT_EQ(
        verdictText(inHome.validateTrashOperation(home.filePath("data/Trash"), SystemDataCulpritContext{})),
        QStringLiteral("Protected user directory '~/data/Trash' cannot be moved to Trash."));
    EXPECT_EQ(verdictText(inHome.validateTrashOperation(home.filePath("data"), SystemDataCulpritContext{})),
              QStringLiteral("Protected user directory '~/data/Trash' cannot be moved to Trash."));
    EXPECT_EQ(verdictText(
                  inHome.validateTrashOperation(home.filePath("data/Trash/files/a.txt"), StaleFileContext{})),
              QStringLiteral("Sensitive directory '~/data/Trash' is protected."));
    const QString outsideTrash = elsewhere.filePath("Trash");
    EXPECT_EQ(verdictText(outside.validateTrashOperation(outsideTrash + QStringLiteral("/files/a.txt"),
                                                         StaleFileContext{QStringList{elsewhere.path()}})),
              QStringLiteral("Sensitive directory '%1' is protected.").arg(outsideTrash));
    EXPECT_EQ(verdictText(outside.validateTrashOperation(elsewhere.filePath("b.txt"),
                                                         StaleFileContext{QStringList{elsewhere.path()}})),
              allowed);
    // The usual place stays protected too.
    EXPECT_EQ(verdictText(outside.validateTrashOperation(home.filePath(".local/share/Trash/files/a.txt"),
                                                         StaleFileContext{})),
              QStringLiteral("Sensitive directory '~/.local/share/Trash' is protected."));
}

TEST_F(PathSafetyGuardTest, TheTrashFoldersAtTheTopOfAVolumeAreProtected)
{
    const QString volume = home.makeFolder("Volume");
    home.makeFolder("Volume/.Trash-1000/files/x");
    home.makeFolder("Volume/.Trash/1000/files");
    home.makeFolder("Volume/.Trash-abc");
    home.makeFolder("Volume/data/.Trash-1000");
    home.makeSymlink("Library/Caches/toVolume", volume);
    const PathSafetyGuard volumes(home.path(), guard.applicationsDirectories(), std::nullopt,
                                  QStringList{QStringLiteral("/"), volume});
    const StaleFileContext inVolume{QStringList{volume}};
    auto judged = [&](const QString &path, const PathSafetyContext &context) {
        return verdictText(volumes.validateTrashOperation(path, context));
    };
    auto itself = [](const QString &folder) {
        return QStringLiteral("Protected user directory '%1' cannot be moved to Trash.").arg(folder);
    };
    auto inside = [](const QString &folder) {
        return QStringLiteral("Sensitive directory '%1' is protected.").arg(folder);
    };

    EXPECT_EQ(judged(volume + "/.Trash-1000", inVolume), itself(volume + "/.Trash-1000"));
    EXPECT_EQ(judged(volume + "/.Trash-1000/files/x", inVolume), inside(volume + "/.Trash-1000"));
    EXPECT_EQ(judged(volume + "/.Trash/1000/files", inVolume), inside(volume + "/.Trash"));
    EXPECT_EQ(judged(QStringLiteral("/.Trash-0/files/x"), inVolume), inside(QStringLiteral("/.Trash-0")));
    // Not a volume's trash: another name, or not at the top.
    EXPECT_EQ(judged(volume + "/.Trash-abc", inVolume), allowed);
    EXPECT_EQ(judged(volume + "/data/.Trash-1000", inVolume), allowed);
    EXPECT_EQ(verdictText(guard.validateTrashOperation(volume + "/.Trash-1000/files/x", inVolume)), allowed)
        << "no volume is mounted there for the fixture's guard";
    // A folder holding the top of a volume with a trash folder is refused as the first of those folders.
    EXPECT_EQ(judged(home.filePath("Library/Caches/toVolume"), SystemDataCulpritContext{}),
              itself(volume + "/.Trash"));
}

// Looping and dangling links end the judgement like any other: by where they lead as far as they lead.
TEST_F(PathSafetyGuardTest, LoopingAndDanglingLinksAreJudgedByWhereTheyLead)
{
    home.makeSymlink("Downloads/loop", "loop");
    home.makeSymlink("Downloads/ping", "pong");
    home.makeSymlink("Downloads/pong", "ping");
    home.makeSymlink(".ssh/loop", "loop");
    home.makeSymlink("Downloads/broken", "missing/file");
    home.makeSymlink("Downloads/brokenOut", home.filePath("Music/missing"));
    home.makeSymlink("Downloads/brokenKey", home.filePath(".ssh/missing"));
    expectVerdicts(
        {
            {"Downloads/loop", allowed},
            {"Downloads/ping/x", allowed},
            {".ssh/loop", QStringLiteral("Sensitive directory '~/.ssh' is protected.")},
            {"Downloads/broken", allowed},
            {"Downloads/brokenOut", outsideScanFolders},
            {"Downloads/brokenKey", QStringLiteral("Sensitive directory '~/.ssh' is protected.")},
        },
        StaleFileContext{});
}

TEST_F(PathSafetyGuardTest, ALocationIsJudgedWithoutAnythingCachedBetweenJudgements)
{
    home.makeFolder("Downloads/project");
    const QString location = home.filePath("Downloads/project/build.log");
    EXPECT_EQ(verdictText(guard.validateTrashOperation(location, StaleFileContext{})), allowed);
    ASSERT_TRUE(QDir(home.filePath("Downloads")).rename("project", "project.real"));
    home.makeSymlink("Downloads/project", "/etc");
    EXPECT_EQ(verdictText(guard.validateTrashOperation(location, StaleFileContext{})),
              systemCritical("/etc"));
}

TEST_F(PathSafetyGuardTest, AGuardKeepsTheFoldersItFoundAndARenewedOneLooksAgain)
{
    const PathSafetyGuard copy = guard;
    const QString cache = home.filePath("Library/Caches/Downloads");
    home.makeFolder("Library/Caches/Downloads/old");
    EXPECT_EQ(verdictText(guard.validateTrashOperation(cache, SystemDataCulpritContext{})), allowed);

    // The Downloads folder becomes a link to that cache folder after the guard's first judgement.
    ASSERT_TRUE(QDir(home.path()).rename("Downloads", "Downloads.real"));
    home.makeSymlink("Downloads", cache);

    // The guard and its copies still know Downloads where it was; the location itself is looked at afresh.
    EXPECT_EQ(verdictText(copy.validateTrashOperation(cache, SystemDataCulpritContext{})), allowed);
    EXPECT_EQ(verdictText(
                  copy.validateTrashOperation(home.filePath("Downloads/old/report.pdf"), StaleFileContext{})),
              QStringLiteral("~/Library files are protected from stale-file cleanup."));
    EXPECT_EQ(verdictText(guard.renewed().validateTrashOperation(cache, SystemDataCulpritContext{})),
              QStringLiteral("Primary user folder 'Downloads' cannot be moved to Trash."));
}

TEST(PathSafetyGuardConfigurationTest, DefaultsComeFromTheCurrentUser)
{
    TemporaryHome home;
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path() + QStringLiteral("/")));

    const PathSafetyGuard byDefault;
    EXPECT_EQ(byDefault.homeDirectory(), home.path());
    EXPECT_EQ(byDefault.applicationsDirectories(),
              (QStringList{QStringLiteral("/Applications"), home.filePath("Applications")}));
    EXPECT_EQ(byDefault.selfBundleIdentifier(), PathSafetyGuard::builtInSelfBundleIdentifier());

    // The applications folder of the current user stays, whatever home folder is judged.
    const PathSafetyGuard other(QStringLiteral("/Users/a/./x/../"), std::nullopt,
                                QStringLiteral("org.example.Cleaner"));
    EXPECT_EQ(other.homeDirectory(), QStringLiteral("/Users/a"));
    EXPECT_EQ(other.applicationsDirectories(), byDefault.applicationsDirectories());
    EXPECT_EQ(other.selfBundleIdentifier(), QStringLiteral("org.example.Cleaner"));

    qputenv("HOME", savedHome);
}

// A file thousands of folders down, beyond what the kernel takes in one call, is judged with look-ups whose
// text grows with its depth, not with its square; a link at the bottom is followed all the same.
TEST_F(PathSafetyGuardTest, AFileFarBelowAUserFolderIsJudgedInLookUpsProportionalToItsDepth)
{
    const DeepTree tree(home.filePath("Documents"), 3000);
    const QString file = tree.writeFile(QStringLiteral("old.bin"), 1);
    const QString toKeys = tree.makeSymlink(QStringLiteral("keys"), QFile::encodeName(home.filePath(".ssh")));
    // The guard's own folders are looked at on first use.
    EXPECT_EQ(verdictText(guard.validateTrashOperation(home.filePath("Documents/a"), StaleFileContext{})),
              allowed);
    for (const GuardCase &c :
         {GuardCase{file, allowed},
          GuardCase{toKeys + "/id", QStringLiteral("Sensitive directory '~/.ssh' is protected.")}}) {
        const quint64 before = PathForms::pathBytesLookedUp();
        EXPECT_EQ(verdictText(guard.validateTrashOperation(c.path, StaleFileContext{})), c.expected);
        EXPECT_LE(PathForms::pathBytesLookedUp() - before, 4 * quint64(QFile::encodeName(c.path).size()));
    }
}

} // namespace
} // namespace tovrel::test
