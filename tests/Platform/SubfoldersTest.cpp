#include "Platform/Subfolders.h"

#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace tovrel {
namespace {

QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Folders and links to folders are listed; files, links to files, dangling links, hidden entries and
// names that are not text are not.
TEST(SubfoldersTest, ListsTheFoldersAndTheLinksToFoldersAFolderShows)
{
    const test::TemporaryHome home;
    home.makeFolder(QStringLiteral("shown/Projects"));
    home.makeFolder(QStringLiteral("shown/R&D"));
    home.makeFolder(QStringLiteral("shown/.cache"));
    home.writeFile(QStringLiteral("shown/notes.txt"), 10);
    home.writeFile(QStringLiteral("elsewhere/file.txt"), 10);
    home.makeSymlink(QStringLiteral("shown/Linked"), home.filePath(QStringLiteral("elsewhere")));
    home.makeSymlink(QStringLiteral("shown/file-link"), home.filePath(QStringLiteral("elsewhere/file.txt")));
    home.makeSymlink(QStringLiteral("shown/dangling"), home.filePath(QStringLiteral("gone")));
    ASSERT_TRUE(QDir(home.filePath(QStringLiteral("shown"))).mkdir(QString::fromLatin1("caf\xe9")));
    ASSERT_EQ(
        ::mkdir((QFile::encodeName(home.filePath(QStringLiteral("shown"))) + "/raw\xfe").constData(), 0700),
        0);

    const SubfolderListing listing = listSubfolders(home.filePath(QStringLiteral("shown")), {});
    EXPECT_EQ(listing.error, 0);
    EXPECT_EQ(sorted(listing.names), (QStringList{QStringLiteral("Linked"), QStringLiteral("Projects"),
                                                  QStringLiteral("R&D"), QString::fromLatin1("caf\xe9")}));
}

TEST(SubfoldersTest, SaysWhyAFolderCannotBeListed)
{
    const test::TemporaryHome home;
    const QString file = home.writeFile(QStringLiteral("file.txt"), 10);
    const QString folder = home.makeFolder(QStringLiteral("folder/inner"));
    EXPECT_EQ(listSubfolders(home.filePath(QStringLiteral("missing")), {}).error, ENOENT);
    EXPECT_EQ(listSubfolders(file, {}).error, ENOTDIR);
    // Permission bits do not stop root, so the refusal is injected.
    const auto refuse = [](int, const char *, int) {
        errno = EACCES;
        return -1;
    };
    EXPECT_EQ(listSubfolders(folder, {}, refuse), (SubfolderListing{{}, EACCES}));

    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_EQ(listSubfolders(home.filePath(QStringLiteral("folder")), stopped.get_token()),
              (SubfolderListing{{}, 0}));
}

} // namespace
} // namespace tovrel
