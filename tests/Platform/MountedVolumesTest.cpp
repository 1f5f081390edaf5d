#include "Platform/MountedVolumes.h"

#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QFile>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(MountedVolumes, ReadsTheMountPointOfEveryLineOnce)
{
    const test::TemporaryHome folder;
    const QString list = folder.filePath(QStringLiteral("mountinfo"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("22 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
               "30 22 0:25 / /media/USB\\040Stick rw,nosuid shared:5 - vfat /dev/sdb1 rw\n"
               "31 22 0:26 / /mnt/back\\134slash rw - tmpfs tmpfs rw\n"
               "32 22 0:25 / /media/USB\\040Stick rw - vfat /dev/sdb1 rw\n"
               "damaged line\n");
    file.close();

    EXPECT_EQ(MountedVolumes::topFolders(list),
              (QStringList{QStringLiteral("/"), QStringLiteral("/media/USB Stick"),
                           QStringLiteral("/mnt/back\\slash")}));
    EXPECT_TRUE(MountedVolumes::topFolders(folder.filePath(QStringLiteral("missing"))).isEmpty());
    EXPECT_TRUE(MountedVolumes::topFolders().contains(QStringLiteral("/"))) << "this machine's own list";
}

} // namespace
} // namespace tovrel
