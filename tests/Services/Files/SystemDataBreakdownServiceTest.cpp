#include "Services/Files/SystemDataBreakdownService.h"

#include "support/FakeSpotlightMetadataStore.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace tovrel;
using tovrel::test::FakeSpotlightMetadataStore;
using tovrel::test::PlistFormat;
using tovrel::test::SampleHomeBuilder;

namespace {

constexpr qint64 block = 4096; // sizes on disk come in whole blocks
constexpr qint64 minimum = 2 * block;

const QDateTime now(QDate(2024, 6, 1), QTime(12, 0));

struct Found
{
    SystemDataCategory category;
    QString displayName;
    qint64 sizeBytes;
    bool operator==(const Found &) const = default;
};

void PrintTo(const Found &found, std::ostream *stream)
{
    *stream << rawValue(found.category).toStdString() << " / " << found.displayName.toStdString() << " / "
            << found.sizeBytes;
}

class SystemDataBreakdownServiceTest : public ::testing::Test
{
protected:
    QString home(const QString &relative) const { return builder.homePath() + '/' + relative; }

    // A folder holding one file of the given size.
    QString folder(const QString &relative, qint64 bytes) const
    {
        return builder.addLibraryItem(QFileInfo(relative).path(), QFileInfo(relative).fileName(), bytes,
                                      true);
    }

    // A file last used the given number of days before now.
    QString installer(const QString &relative, qint64 bytes, int daysAgo) const
    {
        const QString path =
            builder.addLibraryItem(QFileInfo(relative).path(), QFileInfo(relative).fileName(), bytes);
        SampleHomeBuilder::setDates(path, now.addDays(-daysAgo), now.addDays(-daysAgo - 10));
        return path;
    }

    QString backup(const QString &name, const std::optional<QVariantMap> &info,
                   PlistFormat format = PlistFormat::xml, qint64 bytes = 0) const
    {
        const QString path = folder("Library/Application Support/MobileSync/Backup/" + name, bytes);
        if (info)
            builder.writeFile("home/Library/Application Support/MobileSync/Backup/" + name + "/Info.plist",
                              SampleHomeBuilder::propertyList(*info, format));
        return path;
    }

    QList<SystemDataItem> scan(const QStringList &customRoots = {}, std::stop_token stop = {}) const
    {
        return SystemDataBreakdownService(builder.homePath(), std::nullopt, spotlight, [] { return now; })
            .scanSystemDataCulprits(customRoots, minimum, minimum, stop);
    }

    static QList<Found> found(const QList<SystemDataItem> &items)
    {
        QList<Found> list;
        for (const SystemDataItem &item : items)
            list.append({item.category, item.displayName, item.sizeBytes});
        return list;
    }

    SampleHomeBuilder builder;
    FakeSpotlightMetadataStore spotlight;
};

} // namespace

TEST_F(SystemDataBreakdownServiceTest, FindsEveryKindLargestFirstInStepOrderForEqualSizes)
{
    using enum SystemDataCategory;
    const QString editorCache = folder("Library/Caches/com.example.editor", 3 * block);
    folder("Library/Caches/small.cache", block);
    folder("Library/Caches/com.apple.Safari", 5 * block);
    folder("Library/Caches/YARN", 6 * block); // never a user cache, and not the Yarn cache either
    folder("Library/Caches/.hidden", 7 * block);
    folder("Library/Caches/Homebrew", 4 * block);
    folder("Library/Caches/pip", block);

    installer("Downloads/old.zip", 2 * block, 91);
    installer("Documents/old.zip", 6 * block, 91); // archives count only in Downloads
    const QString image = installer("Documents/disk.dmg", 4 * block, 91);
    installer("Downloads/recent.dmg", 6 * block, 89);
    installer("Downloads/tiny.pkg", block, 400);
    spotlight.setLastUsedDate(installer("Downloads/used.dmg", 6 * block, 400), now.addDays(-10));
    installer("Downloads/Tool.app/Contents/inner.dmg", 6 * block, 400);
    installer("Downloads/.hidden.dmg", 6 * block, 400);
    installer("Projects/outside.dmg", 6 * block, 400); // the System Data rule refuses it

    folder("Library/Developer/Xcode/DerivedData/Proj-abc", 1);
    builder.makeFolder("home/Library/Developer/Xcode/DerivedData/Empty");
    folder(".npm/_cacache", 3 * block);
    folder(".gradle/caches", block);
    backup("0001", SampleHomeBuilder::info({}), PlistFormat::xml, 5 * block);

    const QList<SystemDataItem> items = scan({home("Downloads"), home("Projects")});

    const QList<Found> expected{
        {iosBackups, "0001", 6 * block},
        {oldInstallers, "disk.dmg", 4 * block},
        {developerCaches, "Homebrew Download Cache", 4 * block},
        {userCaches, "com.example.editor", 3 * block},
        {developerCaches, "npm Package Cache (~/.npm/_cacache)", 3 * block},
        {oldInstallers, "old.zip", 2 * block},
        {xcodeDerivedData, "Proj-abc", block},
    };
    EXPECT_EQ(found(items), expected);

    ASSERT_EQ(items.size(), expected.size());
    const SystemDataItem &cache = items[3];
    EXPECT_EQ(cache.url, editorCache);
    EXPECT_EQ(cache.id, editorCache);
    EXPECT_EQ(cache.modifiedDate, QFileInfo(editorCache).lastModified());
    EXPECT_FALSE(cache.isSelected);
    EXPECT_EQ(items[1].url, image);
    EXPECT_EQ(items[1].modifiedDate, now.addDays(-101))
        << "an installer's date is its content modification date";
}

TEST_F(SystemDataBreakdownServiceTest, CacheFolderMinimumIsInclusive)
{
    folder("Library/Caches/exact", minimum);
    folder("Library/Caches/short", minimum - block);
    folder(".cargo/registry/cache", minimum);
    EXPECT_EQ(found(scan()),
              (QList<Found>{{SystemDataCategory::userCaches, "exact", minimum},
                            {SystemDataCategory::developerCaches, "Rust Cargo Registry Cache", minimum}}));
}

TEST_F(SystemDataBreakdownServiceTest, BackupsAreNamedFromTheirDescription)
{
    const auto description = [](const QVariantMap &values) { return std::optional<QVariantMap>(values); };
    struct Case
    {
        QString folder;
        std::optional<QVariantMap> info;
        PlistFormat format;
        QString expected;
    };
    const Case cases[] = {
        {"a", description({{"Device Name", "Work Phone"}, {"Product Name", "iPhone 15"}}), PlistFormat::xml,
         "Work Phone (iPhone 15)"},
        {"b", description({{"Device Name", "Tablet"}, {"Product Type", "iPad13,1"}}), PlistFormat::binary,
         "Tablet (iPad13,1)"},
        {"c", description({{"Device Name", "Old"}, {"Product Name", ""}, {"Product Type", "iPhone9,1"}}),
         PlistFormat::xml, "Old"},
        {"d", description({{"Device Name", "Numbered"}, {"Product Name", 15}, {"Product Type", "iPhone9,1"}}),
         PlistFormat::xml, "Numbered (iPhone9,1)"},
        {"e", description({{"Device Name", ""}, {"Product Name", "iPhone 15"}}), PlistFormat::xml, "e"},
        {"f", description({{"Device Name", 42}}), PlistFormat::xml, "f"},
        {"g", std::nullopt, PlistFormat::xml, "g"},
    };
    for (const Case &c : cases)
        backup(c.folder, c.info, c.format, 1);
    builder.writeFile("home/Library/Application Support/MobileSync/Backup/h/Info.plist",
                      "not a property list");
    builder.makeFolder("home/Library/Application Support/MobileSync/Backup/empty");

    QMap<QString, QString> names;
    for (const SystemDataItem &item : scan())
        names.insert(QFileInfo(item.url).fileName(), item.displayName);
    for (const Case &c : cases)
        EXPECT_EQ(names.value(c.folder), c.expected) << c.folder.toStdString();
    EXPECT_EQ(names.value("h"), "h");
    EXPECT_FALSE(names.contains("empty")) << "an empty backup measures nothing";
}

TEST_F(SystemDataBreakdownServiceTest, InstallerReachedByManyPathsIsListedOnceByItsFirst)
{
    const QString setup = installer("Downloads/setup.pkg", 2 * block, 200);
    const QString inner = installer("Downloads/Sub/inner.dmg", 3 * block, 200);
    builder.makeSymlink("home/Downloads/loop-self", ".");
    builder.makeFolder("home/Documents");
    ASSERT_EQ(::link(QFile::encodeName(setup).constData(),
                     QFile::encodeName(home("Documents/setup-again.pkg")).constData()),
              0);

    // A looping link, a folder inside another, a root named twice and a hard link.
    const QList<SystemDataItem> items =
        scan({home("Downloads/loop-self"), home("Downloads/Sub"), home("Downloads")});
    QStringList paths;
    for (const SystemDataItem &item : items)
        paths.append(item.url);
    EXPECT_EQ(paths, (QStringList{inner, setup}));
}

TEST_F(SystemDataBreakdownServiceTest, AStoppedScanAnswersWhatItFoundUntilThen)
{
    folder("Library/Caches/com.example.editor", 3 * block);
    installer("Downloads/old.dmg", 4 * block, 200);
    installer("Desktop/later.dmg", 5 * block, 200);
    folder("Library/Developer/Xcode/DerivedData/App-abc", 6 * block);
    std::stop_source stopped;
    stopped.request_stop();
    EXPECT_TRUE(scan({}, stopped.get_token()).isEmpty());

    // The stop arrives while the first installer is dated: the caches and that installer were found; the
    // later installers and steps add nothing.
    std::stop_source source;
    const QList<SystemDataItem> partial =
        SystemDataBreakdownService(builder.homePath(), std::nullopt, spotlight, [&] {
            source.request_stop();
            return now;
        }).scanSystemDataCulprits({}, minimum, minimum, source.get_token());
    EXPECT_EQ(found(partial),
              (QList<Found>{{SystemDataCategory::oldInstallers, "old.dmg", 4 * block},
                            {SystemDataCategory::userCaches, "com.example.editor", 3 * block}}));
}
