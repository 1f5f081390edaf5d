/*
 * Checks how the disk access status is decided from attempts to open protected files in order, and
 * which paths and settings links are used. The table-driven test passes a fake opener to
 * checkStatus, then compares the result, the paths tried and the descriptors left behind. The
 * later tests use real opens inside temporary homes, where files are added between calls so that
 * each expected status depends on the steps before it.
 */
#include "Services/System/FullDiskAccessService.h"

#include "support/QtPrinting.h"
#include "support/RecordingLinkOpener.h"
#include "support/TemporaryHome.h"

#include <QStringList>
#include <QUrl>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace tovrel {
namespace {

using FullDiskAccessService::ProbeOpenOutcome;

// Zero works as the success mark because no error number is zero, so one int can hold either
// result.
constexpr int opens = 0; // stands for a successful open in the case table
// Each row of the case table gives one outcome for each of these three paths, in this order.
const QStringList files{QStringLiteral("/first"), QStringLiteral("/second"), QStringLiteral("/third")};

struct ProbeCase
{
    const char *name;
    // Entries beyond filesTried should never be used. Where they would lead to another answer,
    // they expose a probe that reads on: FirstRefusedByPermission would find a file that opens.
    std::vector<int> outcomes; // per file: `opens` or an error number
    FullDiskAccessStatus expected;
    int filesTried;
    int databaseFolder = opens; // `opens` where the machine keeps the privacy database, else an error
    // Expected true only in rows where no file decides and at least one is missing. AllOtherErrors
    // stays false because none of its errors is ENOENT.
    bool folderAsked = false;
};

class ProbeDecision : public ::testing::TestWithParam<ProbeCase>
{
};

TEST_P(ProbeDecision, StopsAtTheDecidingFileAndClosesWhatItOpened)
{
    const ProbeCase &probe = GetParam();
    QStringList tried;
    bool folderAsked = false;
    std::vector<int> descriptors;
    const auto open = [&](const QString &path) {
        int outcome = probe.databaseFolder;
        if (path == FullDiskAccessService::privacyDatabaseFolder()) {
            folderAsked = true;
        } else {
            // The count of paths tried so far is the index of the next outcome, so this must come
            // before the append. The folder request bypasses both and does not shift the index.
            outcome = probe.outcomes.at(static_cast<size_t>(tried.size()));
            tried << path;
        }
        if (outcome != opens) {
            return ProbeOpenOutcome{-1, outcome};
        }
        // A real descriptor is needed here, since the check for closing below asks the system
        // about it.
        const int descriptor = ::open("/dev/null", O_RDONLY);
        descriptors.push_back(descriptor);
        return ProbeOpenOutcome{descriptor, 0};
    };

    EXPECT_EQ(FullDiskAccessService::checkStatus(files, open), probe.expected);
    EXPECT_EQ(tried, files.mid(0, probe.filesTried));
    EXPECT_EQ(folderAsked, probe.folderAsked);
    // F_GETFD fails with EBADF once a descriptor is closed. This covers the folder's descriptor as
    // well as those of the files.
    for (const int descriptor : descriptors) {
        EXPECT_EQ(::fcntl(descriptor, F_GETFD), -1) << "descriptor left open";
        EXPECT_EQ(errno, EBADF);
    }
}

// Permission errors and successful opens settle the result at once; otherwise the folder matters.
// With EIO, ENOENT, ENOENT, a folder that opens gives denied, while a missing folder gives unknown
// because EIO remains unexplained. Three ENOENT and no folder give granted. The row name becomes
// part of the test name, so it must be unique and contain no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProbeDecision,
    ::testing::Values(
        ProbeCase{"FirstOpens", {opens, EPERM, EPERM}, FullDiskAccessStatus::granted, 1},
        ProbeCase{"FirstRefusedByPermission", {EPERM, opens, opens}, FullDiskAccessStatus::denied, 1},
        ProbeCase{"SecondRefusedByAccess", {ENOENT, EACCES, opens}, FullDiskAccessStatus::denied, 2},
        ProbeCase{"OtherErrorMissingThenRefused", {EIO, ENOENT, EACCES}, FullDiskAccessStatus::denied, 3},
        ProbeCase{"MissingFilesThenOpens", {ENOENT, ENOENT, opens}, FullDiskAccessStatus::granted, 3},
        ProbeCase{
            "OtherErrorThenMissing", {EIO, ENOENT, ENOENT}, FullDiskAccessStatus::denied, 3, opens, true},
        ProbeCase{"AllOtherErrors", {EIO, ENOTDIR, ELOOP}, FullDiskAccessStatus::unknown, 3},
        ProbeCase{"AllMissing", {ENOENT, ENOENT, ENOENT}, FullDiskAccessStatus::denied, 3, opens, true},
        ProbeCase{
            "DatabaseFolderRefused", {ENOENT, ENOENT, ENOENT}, FullDiskAccessStatus::denied, 3, EACCES, true},
        // A machine without the privacy database: a missing file shows nothing.
        ProbeCase{
            "NoDatabaseAllMissing", {ENOENT, ENOENT, ENOENT}, FullDiskAccessStatus::granted, 3, ENOENT, true},
        ProbeCase{"NoDatabaseOtherErrorThenMissing",
                  {EIO, ENOENT, ENOENT},
                  FullDiskAccessStatus::unknown,
                  3,
                  ENOENT,
                  true},
        ProbeCase{
            "NoDatabaseMissingThenRefused", {ENOENT, EPERM, opens}, FullDiskAccessStatus::denied, 2, ENOENT},
        ProbeCase{
            "NoDatabaseMissingThenOpens", {ENOENT, ENOENT, opens}, FullDiskAccessStatus::granted, 3, ENOENT}),
    [](const ::testing::TestParamInfo<ProbeCase> &info) { return info.param.name; });

TEST(FullDiskAccessProbe, TriesTheMachineDatabaseThenTheHomeFiles)
{
    EXPECT_EQ(FullDiskAccessService::probeFiles(QStringLiteral("/home/ann")),
              (QStringList{QStringLiteral("/Library/Application Support/com.apple.TCC/TCC.db"),
                           QStringLiteral("/home/ann/Library/Safari/Bookmarks.plist"),
                           QStringLiteral("/home/ann/Library/Messages/chat.db")}));
    // Ties the two functions together: the folder asked about after missing files must be the one
    // that holds the first probed file.
    EXPECT_TRUE(FullDiskAccessService::probeFiles(QStringLiteral("/home/ann"))
                    .constFirst()
                    .startsWith(FullDiskAccessService::privacyDatabaseFolder() + QLatin1Char('/')));
}

TEST(FullDiskAccessProbe, RealOpensOfAHomeWithAndWithoutTheProtectedFiles)
{
    const test::TemporaryHome home;
    // Listed by hand because the first path from probeFiles is absolute and would lead outside the
    // temporary home.
    const QStringList probed{
        home.filePath(QStringLiteral("Library/Application Support/com.apple.TCC/TCC.db")),
        home.filePath(QStringLiteral("Library/Safari/Bookmarks.plist")),
        home.filePath(QStringLiteral("Library/Messages/chat.db"))};
    // The machine's privacy database folder is looked for in the temporary home instead.
    const auto openInHome = [&](const QString &path) {
        return FullDiskAccessService::openReadOnly(
            path == FullDiskAccessService::privacyDatabaseFolder()
                ? home.filePath(QStringLiteral("Library/Application Support/com.apple.TCC"))
                : path);
    };

    EXPECT_EQ(FullDiskAccessService::checkStatus(probed, openInHome), FullDiskAccessStatus::granted)
        << "a plain Linux home";
    // All three files are still missing, so the folder alone turns the result from granted to
    // denied.
    home.makeFolder(QStringLiteral("Library/Application Support/com.apple.TCC"));
    EXPECT_EQ(FullDiskAccessService::checkStatus(probed, openInHome), FullDiskAccessStatus::denied)
        << "a home of the other kind, without its protected files";

    // The first two files are still missing, so the probe has to reach the third one to find an
    // open that succeeds.
    home.writeFile(QStringLiteral("Library/Messages/chat.db"), 16);
    EXPECT_EQ(FullDiskAccessService::checkStatus(probed, openInHome), FullDiskAccessStatus::granted);

    // A file where a folder is expected fails with an error other than the three named ones.
    const test::TemporaryHome other;
    // With Safari as a regular file, opening a path below it fails with ENOTDIR rather than
    // ENOENT.
    other.writeFile(QStringLiteral("Library/Safari"), 1);
    // No opener is passed, so the default one runs. ENOTDIR does not count as missing, so the
    // machine's own database folder has no say in the result.
    EXPECT_EQ(FullDiskAccessService::checkStatus(
                  {other.filePath(QStringLiteral("Library/Safari/Bookmarks.plist"))}),
              FullDiskAccessStatus::unknown);
}

TEST(SettingsLinks, OpenThePanesByTheirSettingsLinks)
{
    // The recorder collects the links in call order, so the expected list follows the order of the
    // two calls.
    test::RecordingLinkOpener opener;
    FullDiskAccessService::openFullDiskAccessSettings(opener);
    FullDiskAccessService::openLoginItemsSettings(opener);
    EXPECT_EQ(opener.links,
              (QStringList{
                  QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"),
                  QStringLiteral("x-apple.systempreferences:com.apple.LoginItems-Settings.extension")}));
}

} // namespace
} // namespace tovrel
