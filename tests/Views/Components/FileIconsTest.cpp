/*
 * Checks where a path's icon comes from: an application bundle shows the icon named in its info,
 * and other paths get one chosen by their name, without their content being read. The fixture
 * writes bundles with icons of one plain colour into a temporary folder, so one pixel at the
 * centre tells which icon was used. Further tests cover the cache in front of the icon theme, by
 * counting its lookups, and FileIconView, by grabbing pixels from the window while icons load.
 */
#include "Views/Components/FileIcons.h"

#include "Views/Components/ThemeIconCache.h"
#include "support/AccessTimes.h"
#include "support/SampleHomeBuilder.h"
#include "support/Views/IconBundle.h"
#include "support/Views/QmlScene.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlScene;

// Application bundles whose icons are one colour each, written with Qt's own ICNS writer.
class FileIconFixture : public ::testing::Test
{
protected:
    // iconFileEntry is the name given in the bundle's info, or nullopt for no entry; iconFile is
    // the file that is written, and when empty no picture is passed. They are separate so that a
    // test can name an icon that is not there. Returns the path of the bundle.
    QString bundle(const QString &fileName, const std::optional<QString> &iconFileEntry,
                   const QString &iconFile = {}, const QColor &colour = Qt::red) const
    {
        return test::writeIconBundle(folder.path(), fileName, iconFileEntry, iconFile,
                                     iconFile.isEmpty() ? QImage() : test::filledIcon(colour));
    }

    // GoogleTest makes a new fixture for each test, so each starts with an empty folder, which is
    // deleted when the test ends.
    const QTemporaryDir folder;
};

bool isIconSized(const QImage &image)
{
    return !image.isNull() && image.size() == QSize(FileIcons::iconSize, FileIcons::iconSize);
}

QColor centreOf(const QImage &image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

TEST_F(FileIconFixture, BundleShowsItsOwnIconWithOrWithoutTheExtensionInItsInfo)
{
    // The file on disk is AppIcon.icns both times and only the entry in the info differs. The
    // entry is also part of the bundle's name, which keeps the two bundles apart in the shared
    // folder.
    for (const QString &entry : {QStringLiteral("AppIcon"), QStringLiteral("AppIcon.icns")}) {
        const QString path = bundle(QStringLiteral("Editor ") + entry + QStringLiteral(".app"), entry,
                                    QStringLiteral("AppIcon.icns"));
        const std::optional<QImage> icon = FileIcons::bundleIcon(path);
        ASSERT_TRUE(icon.has_value()) << entry.toStdString();
        EXPECT_TRUE(isIconSized(*icon));
        EXPECT_EQ(centreOf(*icon), QColor(Qt::red));
        EXPECT_EQ(centreOf(FileIcons::icon(path)), QColor(Qt::red));
    }
}

// Listing an application shows its icon; reading it must not make the application look used today.
TEST_F(FileIconFixture, BundleIconIsReadWithoutTouchingItsAccessDate)
{
    // Where plain reads leave access times alone, the final check would pass whatever the code
    // did, so the test is skipped there.
    if (!test::plainReadsMoveAccessTimes(folder.path()))
        GTEST_SKIP() << test::accessTimesStandStill;
    const QString path =
        bundle(QStringLiteral("Unused.app"), QStringLiteral("AppIcon"), QStringLiteral("AppIcon.icns"));
    const QString iconFile = path + QStringLiteral("/Contents/Resources/AppIcon.icns");
    // The access date is set before the modification date. That is the case in which a file system
    // mounted with relatime moves the access date on a plain read, so such a read would show.
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1'500'000'000);
    test::SampleHomeBuilder::setDates(iconFile, old, QDateTime::fromSecsSinceEpoch(1'600'000'000));

    ASSERT_TRUE(FileIcons::bundleIcon(path).has_value());
    EXPECT_EQ(QFileInfo(iconFile).fileTime(QFile::FileAccessTime), old);
}

TEST_F(FileIconFixture, BundleWithoutAUsableIconNameStillGetsAnIcon)
{
    // A name leading out of Resources is refused even where it would find an icon.
    const QString escaping = bundle(QStringLiteral("Escaping.app"), QStringLiteral("../Escaping.icns"),
                                    QStringLiteral("../Escaping.icns"));
    // Makes sure that the icon really lies where "../Escaping.icns" leads from Resources.
    // Otherwise the refusal below could be due to a missing file and not to the name.
    ASSERT_TRUE(QFile::exists(escaping + QStringLiteral("/Contents/Escaping.icns")));
    QStringList paths{escaping, bundle(QStringLiteral("NoEntry.app"), std::nullopt)};
    // Names a missing file, an absolute path, the two directory names and an empty entry. The last
    // differs from the nullopt above, where the info has no entry at all.
    for (const QString &name : {QStringLiteral("Missing"), QStringLiteral("/etc/passwd"),
                                QStringLiteral(".."), QStringLiteral("."), QString()}) {
        // The hash keeps the bundles apart, since names with slashes or dots cannot serve as file
        // names themselves.
        paths << bundle(QStringLiteral("Bad ") + QString::number(qHash(name)) + QStringLiteral(".app"), name);
    }
    for (const QString &path : paths) {
        EXPECT_FALSE(FileIcons::bundleIcon(path).has_value()) << path.toStdString();
        // Even when the bundle has no usable icon, icon() falls back to a picture of the full
        // size, so callers need no case for a missing one.
        EXPECT_TRUE(isIconSized(FileIcons::icon(path))) << path.toStdString();
    }
}

TEST_F(FileIconFixture, FoldersFilesAndMissingPathsGetTheThemeIcon)
{
    const QString projects = folder.filePath(QStringLiteral("Projects"));
    QDir().mkpath(projects);
    const QString text = folder.filePath(QStringLiteral("notes.txt"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("hello");
    file.close();
    const QString missing = folder.filePath(QStringLiteral("gone.mov"));
    for (const QString &path : {projects, text, missing}) {
        EXPECT_FALSE(FileIcons::bundleIcon(path).has_value()) << path.toStdString();
        EXPECT_TRUE(isIconSized(FileIcons::icon(path))) << path.toStdString();
    }
    // A folder and a text file must differ; one generic picture for all paths would pass the size
    // checks above.
    EXPECT_NE(FileIcons::icon(projects), FileIcons::icon(text));
}

TEST_F(FileIconFixture, AFilesIconComesFromItsNameNeverItsContent)
{
    // Two files whose names say nothing of their type: a picture and a text. Telling them apart would
    // mean opening them, which marks them as used today.
    const auto write = [this](const char *name, const QByteArray &content) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    const QString picture = write("holiday", QByteArray::fromHex("89504e470d0a1a0a0000000d49484452"));
    const QString text = write("notes", "plain words, nothing more\n");
    // The contents differ but neither name has an extension, so equal pictures show that the
    // content played no part.
    EXPECT_EQ(FileIcons::icon(picture), FileIcons::icon(text));
    // holiday.png was never written. Its name alone is enough to give another icon.
    EXPECT_NE(FileIcons::icon(picture), FileIcons::icon(folder.filePath(QStringLiteral("holiday.png"))));
}

TEST(FileIcons, MachineWithoutIconThemeStillGetsAnIcon)
{
    // The theme names are global to the process, so they are saved here and put back at the end
    // for the tests that follow. The check in between is an EXPECT, because an ASSERT would leave
    // before they are restored.
    const QString theme = QIcon::themeName();
    const QString fallback = QIcon::fallbackThemeName();
    QIcon::setThemeName(QStringLiteral("no-such-theme"));
    QIcon::setFallbackThemeName(QStringLiteral("no-such-theme"));
    EXPECT_TRUE(isIconSized(FileIcons::icon(QStringLiteral("/no/such/file.txt"))));
    QIcon::setThemeName(theme);
    QIcon::setFallbackThemeName(fallback);
}

// Rows of processes ask for the icons of executables again whenever they change places: the theme is asked
// once for each kind of path, a miss as well, and again only under another theme.
TEST(ThemeIconCacheTest, EachKindOfExecutableIsLookedUpOnceMissesIncluded)
{
    QStringList asked;
    // Stands in for the theme lookup: it notes each request and answers with a null image. Since
    // every answer is a miss, a cache that kept only hits would ask again in each round.
    ThemeIconCache cache([&asked](const QStringList &names) {
        asked << names.join(QLatin1Char(','));
        return QImage(); // nothing in the theme
    });
    const QStringList executables = {QStringLiteral("/usr/bin/gdb"), QStringLiteral("/usr/bin/python3.11"),
                                     QStringLiteral("/usr/lib/helper.so"), QStringLiteral("/opt/run.sh")};
    // Several paths may lead to the same list of icon names, so the expected number of lookups is
    // the number of distinct lists and not of paths.
    QSet<QString> kinds;
    for (const QString &path : executables) {
        kinds.insert(FileIcons::themeIconNames(path).join(QLatin1Char(',')));
    }
    for (int round = 0; round < 3; ++round) {
        for (const QString &path : executables) {
            cache.image(QStringLiteral("Adwaita"), FileIcons::themeIconNames(path));
        }
    }
    // The sets show that each kind was asked for, and the sizes that none was asked for twice,
    // although three rounds over four paths make 12 requests.
    EXPECT_EQ(QSet<QString>(asked.cbegin(), asked.cend()), kinds);
    EXPECT_EQ(asked.size(), kinds.size());
    // The same names under another theme are a new key, which costs exactly one more lookup.
    cache.image(QStringLiteral("Other"), FileIcons::themeIconNames(executables.first()));
    EXPECT_EQ(asked.size(), kinds.size() + 1);

    // The icons the rows are given come from that cache: the same picture, not a new one each time.
    EXPECT_EQ(FileIcons::themeIcon(executables.first()).cacheKey(),
              FileIcons::themeIcon(executables.first()).cacheKey());
}

// The window's colour at the middle of an item.
QColor shownColour(const QmlScene &scene, const QQuickItem *item)
{
    // Renders the window and reads one pixel back, so the tests compare what is drawn and not what
    // a property says.
    return scene.window()->grabWindow().pixelColor(scene.centreOf(item));
}

TEST_F(FileIconFixture, ViewShowsThePlaceholderUntilTheIconArrives)
{
    // The space, %, # and ? have meanings of their own in a URL or need encoding there; the path
    // must reach the icon loader unchanged.
    const QString path =
        bundle(QStringLiteral("Odd 100% #1?.app"), QStringLiteral("AppIcon"), QStringLiteral("AppIcon.icns"));
    QmlScene scene(QByteArray(R"(FileIconView { objectName: "icon"; size: 84 })"));
    QQuickItem *view = scene.item("icon");
    QQuickItem *placeholder = view->childItems().at(0);
    EXPECT_TRUE(placeholder->isVisible());
    // 11.76 is 14 % of 84, left free on both sides, so the placeholder is 84 - 23.52 = 60.48 wide.
    EXPECT_DOUBLE_EQ(placeholder->x(), 11.76);
    EXPECT_DOUBLE_EQ(placeholder->width(), 84 - 2 * 11.76);

    view->setProperty("path", path);
    // The icon arrives some time after the path is set, and the placeholder goes away only then.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !placeholder->isVisible(); }));
    EXPECT_EQ(shownColour(scene, view), QColor(Qt::red));
}

TEST_F(FileIconFixture, ViewKeepsTheOldIconUntilTheNewOneIsReady)
{
    const QString red =
        bundle(QStringLiteral("Red.app"), QStringLiteral("AppIcon"), QStringLiteral("AppIcon.icns"));
    const QString green = bundle(QStringLiteral("Green.app"), QStringLiteral("AppIcon"),
                                 QStringLiteral("AppIcon.icns"), Qt::green);
    QmlScene scene(QByteArray(R"(FileIconView { objectName: "icon"; size: 84 })"));
    QQuickItem *view = scene.item("icon");
    view->setProperty("path", red);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownColour(scene, view) == QColor(Qt::red); }));

    view->setProperty("path", green);
    // Grabbed right after the path changes, without a wait: red must still be there, with neither
    // a gap nor the placeholder before green arrives.
    EXPECT_EQ(shownColour(scene, view), QColor(Qt::red));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownColour(scene, view) == QColor(Qt::green); }));
    // Back to an icon shown before: it loads again.
    view->setProperty("path", red);
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownColour(scene, view) == QColor(Qt::red); }));
    EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
}

} // namespace
} // namespace tovrel
