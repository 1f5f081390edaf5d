#include "Platform/PathForms.h"

#include "support/DeepTree.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::test {
namespace {

TEST(PathFormsTest, StandardizedRemovesDotsAndSlashesLexically)
{
    const struct
    {
        const char *input;
        const char *expected;
    } cases[] = {
        {"/", "/"},
        {"//", "/"},
        {"/a/b/", "/a/b"},
        {"/a//b///c", "/a/b/c"},
        {"/a/./b/.", "/a/b"},
        {"/a/b/../c", "/a/c"},
        {"/a/b/../../..", "/"},
        {"/../System", "/System"},
        {"/a/..b/.c/...", "/a/..b/.c/..."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathForms::standardized(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected))
            << c.input;
}

// Symbolic links inside a temporary folder: each case names the path below the folder and where it must lead.
TEST(PathFormsTest, ResolvedFollowsEveryLinkOnTheWay)
{
    TemporaryHome home;
    const QString root = home.path();
    home.writeFile("real/folder/file.txt");
    home.makeSymlink("absolute", root + "/real");
    home.makeSymlink("relative", "real/folder");
    home.makeSymlink("real/up", "..");
    home.makeSymlink("chain", "relative");
    home.makeSymlink("dangling", "missing/deeper");
    home.makeSymlink("danglingAbsolute", root + "/gone");
    home.makeSymlink("loopA", "loopB");
    home.makeSymlink("loopB", "loopA");
    home.makeSymlink("self", "self");
    home.makeSymlink("real/folder/toSystem", "/System/Library");
    home.makeSymlink("fileLink", "real/folder/file.txt");

    const struct
    {
        QString input;
        QString expected;
    } cases[] = {
        {root + "/real/folder/file.txt", root + "/real/folder/file.txt"},
        {root + "/absolute/folder/file.txt", root + "/real/folder/file.txt"},
        {root + "/relative/file.txt", root + "/real/folder/file.txt"},
        {root + "/chain/", root + "/real/folder"},
        {root + "/chain/file.txt", root + "/real/folder/file.txt"},
        // ".." after a link leaves the link's target, not the link.
        {root + "/relative/..", root + "/real"},
        {root + "/relative/../folder/./file.txt", root + "/real/folder/file.txt"},
        {root + "/real/up/real/up/absolute", root + "/real"},
        {root + "/dangling", root + "/missing/deeper"},
        {root + "/dangling/rest/of/it", root + "/missing/deeper/rest/of/it"},
        {root + "/danglingAbsolute/x", root + "/gone/x"},
        {root + "/relative/toSystem/Extensions", "/System/Library/Extensions"},
        {root + "/fileLink", root + "/real/folder/file.txt"},
        {root + "/fileLink/below", root + "/real/folder/file.txt/below"},
        {root + "/nothing/here/../there", root + "/nothing/there"},
        {root + "//real///folder//", root + "/real/folder"},
        {"/", "/"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PathForms::resolved(c.input), c.expected) << c.input.toStdString();

    // A loop ends after a bounded number of links, somewhere inside the loop, with the rest kept.
    for (const QString &looping : {root + "/loopA/x", root + "/self/x"}) {
        const QString result = PathForms::resolved(looping);
        EXPECT_TRUE(result == root + "/loopA/x" || result == root + "/loopB/x" || result == root + "/self/x")
            << result.toStdString();
    }
}

// Links can take the kernel into a folder whose full path is longer than one call accepts; the links met
// down there lead on all the same.
TEST(PathFormsTest, ResolvedFollowsLinksBelowPathsLongerThanOneCallTakes)
{
    TemporaryHome home;
    const QByteArray name(250, 'a');
    constexpr int depth = 20;
    QByteArrayList halfway;
    for (int level = 0; level < depth / 2; ++level)
        halfway.append(name);
    const QByteArray halfwayPath = halfway.join('/');

    // Built from folder to folder, since the full paths outgrow what a single call takes.
    std::vector<int> folders{::open(QFile::encodeName(home.path()).constData(), O_PATH | O_DIRECTORY)};
    for (int level = 0; level < depth; ++level) {
        ASSERT_EQ(::mkdirat(folders.back(), name.constData(), 0700), 0);
        folders.push_back(::openat(folders.back(), name.constData(), O_PATH | O_DIRECTORY));
        ASSERT_GE(folders.back(), 0);
    }
    ASSERT_EQ(::symlinkat(halfwayPath.constData(), folders[depth / 2], "further"), 0);
    ASSERT_EQ(::symlinkat("/System/Library", folders[depth], "toSystem"), 0);
    home.makeSymlink("entry", QString::fromLatin1(halfwayPath));

    const QString deepest = home.filePath(QString::fromLatin1(halfwayPath + '/' + halfwayPath));
    ASSERT_GT(QFile::encodeName(deepest).size(), PATH_MAX);
    EXPECT_EQ(PathForms::resolved(home.filePath("entry/further")), deepest);
    EXPECT_EQ(PathForms::resolved(home.filePath("entry/further/toSystem/Extensions")),
              QStringLiteral("/System/Library/Extensions"));

    // The temporary folder cannot remove what lies deeper than one call takes.
    ::unlinkat(folders[depth], "toSystem", 0);
    ::unlinkat(folders[depth / 2], "further", 0);
    for (int level = depth - 1; level >= 0; --level)
        ::unlinkat(folders[size_t(level)], name.constData(), AT_REMOVEDIR);
    for (const int folder : folders)
        ::close(folder);
}

// A folder whose name is not valid text still leads where the kernel goes.
TEST(PathFormsTest, ResolvedFollowsLinksThroughNamesThatAreNotText)
{
    TemporaryHome home;
    const QByteArray root = QFile::encodeName(home.path());
    const QByteArray folder = root + "/\xff\xfe";
    const QByteArray inner = folder + "/inner";
    const QByteArray odd = root + "/odd";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    EXPECT_EQ(::symlink("/System/Library", inner.constData()), 0);
    EXPECT_EQ(::symlink("\xff\xfe/inner", odd.constData()), 0);

    EXPECT_EQ(PathForms::resolved(home.filePath("odd/Extensions")),
              QStringLiteral("/System/Library/Extensions"));

    // The temporary folder cannot remove names it cannot read as text.
    ::unlink(odd.constData());
    ::unlink(inner.constData());
    ::rmdir(folder.constData());
}

// A path thousands of folders deep is resolved with look-ups whose text adds up to a few times its own
// length, with or without links at its bottom: never one look-up of the whole path per component.
TEST(PathFormsTest, ResolvingADeepPathLooksUpTextInProportionToItsDepth)
{
    TemporaryHome home;
    const DeepTree tree(home.path(), 3000);
    const QString file = tree.writeFile(QStringLiteral("old.bin"), 1);
    tree.makeSymlink(QStringLiteral("here"), ".");
    tree.makeSymlink(QStringLiteral("nowhere"), "missing/deeper");
    const struct
    {
        const char *why;
        QString input;
        QString expected;
    } cases[] = {
        {"no link on the way", file, file},
        {"a link at the bottom", tree.bottom() + "/here/old.bin", file},
        {"a dangling link at the bottom", tree.bottom() + "/nowhere/x", tree.bottom() + "/missing/deeper/x"},
        {"a missing folder at the bottom", tree.bottom() + "/gone/../old.bin", file},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.why);
        const quint64 before = PathForms::pathBytesLookedUp();
        EXPECT_EQ(PathForms::resolved(c.input), c.expected);
        EXPECT_LE(PathForms::pathBytesLookedUp() - before, 4 * quint64(QFile::encodeName(c.input).size()));
    }
}

} // namespace
} // namespace tovrel::test
