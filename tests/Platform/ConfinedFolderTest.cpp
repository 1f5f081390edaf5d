#include "Platform/ConfinedFolder.h"

#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>

namespace tovrel {
namespace {

using OpenFunction = FileDescriptor (*)(int, const QByteArray &, int);

// The same rules hold through openat2 and component by component.
class ConfinedFolderTest : public ::testing::TestWithParam<OpenFunction>
{
protected:
    void SetUp() override
    {
        home.writeFile(QStringLiteral("Outside/Info.plist"), 10);
        home.writeFile(QStringLiteral("Outside/MacOS/App"), 10);
        home.writeFile(QStringLiteral("App.app/Contents/Info.plist"), 10);
        home.writeFile(QStringLiteral("App.app/Contents/MacOS/App"), 10);
        home.makeSymlink(QStringLiteral("App.app/Contents/Linked.plist"),
                         home.filePath("Outside/Info.plist"));
        home.makeSymlink(QStringLiteral("App.app/Contents/Relative.plist"), QStringLiteral("Info.plist"));
        home.makeSymlink(QStringLiteral("App.app/Contents/Device"), QStringLiteral("/dev/ptmx"));
        home.makeSymlink(QStringLiteral("App.app/Contents/Frameworks"), home.filePath("Outside"));
        home.makeSymlink(QStringLiteral("Linked.app"), home.filePath("App.app"));
        root = FileDescriptor(::open(QFile::encodeName(home.filePath("App.app")).constData(),
                                     O_PATH | O_DIRECTORY | O_CLOEXEC));
        ASSERT_TRUE(root.isValid());
    }

    bool opens(const char *relative, int flags = O_RDONLY) const
    {
        return GetParam()(root.get(), relative, flags).isValid();
    }

    test::TemporaryHome home;
    FileDescriptor root;
};

TEST_P(ConfinedFolderTest, OpensOnlyWhatLiesBeneathWithoutALinkOnTheWay)
{
    EXPECT_TRUE(opens("Contents/Info.plist"));
    EXPECT_TRUE(opens("Contents/MacOS/App"));
    EXPECT_TRUE(opens("./Contents//MacOS", O_RDONLY | O_DIRECTORY));
    EXPECT_TRUE(opens("", O_PATH));
    EXPECT_TRUE(opens("Contents/MacOS", O_PATH));

    // A link counts as missing wherever it stands, even one leading to a place inside.
    for (const char *relative : {"Contents/Linked.plist", "Contents/Relative.plist", "Contents/Device",
                                 "Contents/Frameworks/Info.plist", "Contents/Frameworks"}) {
        EXPECT_FALSE(opens(relative)) << relative;
        EXPECT_FALSE(opens(relative, O_PATH)) << relative;
    }
    for (const char *relative : {"..", "../Outside/Info.plist", "Contents/../Contents/Info.plist",
                                 "/etc/passwd", "Contents/Missing"}) {
        EXPECT_FALSE(opens(relative)) << relative;
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, ConfinedFolderTest,
                         ::testing::Values(&ConfinedFolder::openBeneath, &ConfinedFolder::openStepwise),
                         [](const ::testing::TestParamInfo<OpenFunction> &info) {
                             return info.index == 0 ? "Beneath" : "Stepwise";
                         });

TEST(ConfinedFolder, ReadsRegularFilesEntriesAndNamesInsideOnly)
{
    test::TemporaryHome home;
    home.writeFile(QStringLiteral("App.app/Contents/Info.plist"), 10);
    home.writeFile(QStringLiteral("Outside/Paddle.framework/x"), 1);
    home.makeFolder(QStringLiteral("App.app/Contents/Frameworks/Sparkle.framework"));
    home.makeSymlink(QStringLiteral("App.app/Contents/Passwords.plist"), QStringLiteral("/etc/passwd"));
    home.makeSymlink(QStringLiteral("Other.app/Contents"), home.filePath("Outside"));
    home.makeSymlink(QStringLiteral("Linked.app"), home.filePath("App.app"));

    const ConfinedFolder bundle(home.filePath("App.app"));
    ASSERT_TRUE(bundle.isOpen());
    EXPECT_TRUE(bundle.openRegularFile(QStringLiteral("Contents/Info.plist")).isValid());
    EXPECT_FALSE(bundle.openRegularFile(QStringLiteral("Contents/Passwords.plist")).isValid());
    EXPECT_FALSE(bundle.openRegularFile(QStringLiteral("Contents")).isValid());
    EXPECT_FALSE(bundle.openRegularFile(QStringLiteral("Contents/..")).isValid());
    const std::optional<FileEntry> entry = bundle.entryAt(QStringLiteral("Contents/Info.plist"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->path(), home.filePath("App.app/Contents/Info.plist"));
    EXPECT_EQ(entry->logicalSize, 10);
    EXPECT_FALSE(bundle.entryAt(QStringLiteral("Contents/Passwords.plist")));
    EXPECT_EQ(bundle.names(QStringLiteral("Contents/Frameworks")), QStringList{"Sparkle.framework"});

    const ConfinedFolder other(home.filePath("Other.app"));
    EXPECT_FALSE(other.names(QStringLiteral("Contents")));
    EXPECT_FALSE(other.entryAt(QStringLiteral("Contents/Paddle.framework")));
    // The folder itself may not be a link either.
    const ConfinedFolder linked(home.filePath("Linked.app"));
    EXPECT_FALSE(linked.isOpen());
    EXPECT_FALSE(linked.openRegularFile(QStringLiteral("Contents/Info.plist")).isValid());
}

} // namespace
} // namespace tovrel
