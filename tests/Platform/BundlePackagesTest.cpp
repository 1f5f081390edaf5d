#include "Platform/BundlePackages.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(BundlePackagesTest, RecognisesBundleExtensionsWithoutRegardToCase)
{
    struct Case
    {
        const char *fileName;
        bool isPackage;
    };
    const QList<Case> cases{
        {"Editor.app", true},
        {"Editor.APP", true},
        {"Paddle.framework", true},
        {"Photos.photoslibrary", true},
        {"Build.xcarchive", true},
        {"Codec.Plugin", true},
        {"notes.txt", false},
        {"Editor.app.zip", false},
        {".app", false},
        {"app", false},
        {"Editor.", false},
        {"", false},
    };
    for (const Case &testCase : cases) {
        EXPECT_EQ(BundlePackages::isPackageName(testCase.fileName), testCase.isPackage) << testCase.fileName;
        const QString name = QString::fromUtf8(testCase.fileName);
        const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
        if (dot > 0) {
            EXPECT_EQ(BundlePackages::isPackageExtension(QStringView(name).mid(dot + 1)), testCase.isPackage)
                << testCase.fileName;
            EXPECT_EQ(BundlePackages::isPackageExtension(QStringView(name).mid(dot)), testCase.isPackage)
                << testCase.fileName;
        }
    }
}

} // namespace
} // namespace tovrel
