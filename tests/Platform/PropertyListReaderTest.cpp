#include "Platform/PropertyListReader.h"

#include "support/AccessTimes.h"
#include "support/BinaryPropertyList.h"
#include "support/QtPrinting.h"
#include "support/SampleHomeBuilder.h"
#include "support/TemporaryHome.h"

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QVariantList>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {
namespace {

using test::PlistFormat;
using test::SampleHomeBuilder;

// {KEY: VALUE}, both written as UTF-16 text.
QByteArray utf16Dictionary(const QString &key, const QString &value)
{
    test::BinaryPropertyList list;
    list.addDictionary({{1, 2}});
    list.addUtf16String(key);
    list.addUtf16String(value);
    return list.bytes();
}

QByteArray nestedXmlArrays(int depth)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>" +
           QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) + "</dict></plist>";
}

TEST(PropertyListReaderTest, ReadsEveryValueKindFromXmlAndBinary)
{
    const QDateTime date = QDateTime::fromString(QStringLiteral("2024-05-09T10:30:00Z"), Qt::ISODate);
    const QByteArray xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <!-- a comment with <array> inside is not nesting -->
  <key>CFBundleIdentifier</key><string>com.example.Notes</string>
  <key>Name</key><string>Notes — Pro</string>
  <key>Count</key><integer>42</integer>
  <key>Negative</key><integer>-7</integer>
  <key>Ratio</key><real>1.5</real>
  <key>Enabled</key><true/>
  <key>Added</key><date>2024-05-09T10:30:00Z</date>
  <key>Blob</key><data>AAEC</data>
  <key>List</key><array><string>a</string><integer>1</integer></array>
  <key>Nested</key><dict><key>Inner</key><false/></dict>
</dict>
</plist>
)";
    const QVariantMap expected{
        {QStringLiteral("CFBundleIdentifier"), QStringLiteral("com.example.Notes")},
        {QStringLiteral("Name"), QStringLiteral("Notes — Pro")},
        {QStringLiteral("Count"), qint64(42)},
        {QStringLiteral("Negative"), qint64(-7)},
        {QStringLiteral("Ratio"), 1.5},
        {QStringLiteral("Enabled"), true},
        {QStringLiteral("Added"), date},
        {QStringLiteral("Blob"), QByteArray("\x00\x01\x02", 3)},
        {QStringLiteral("List"), QVariantList{QStringLiteral("a"), qint64(1)}},
        {QStringLiteral("Nested"), QVariantMap{{QStringLiteral("Inner"), false}}},
    };
    const std::optional<QVariantMap> fromXml = PropertyListReader::parseDictionary(xml);
    ASSERT_TRUE(fromXml);
    EXPECT_EQ(*fromXml, expected);
    EXPECT_EQ(fromXml->value(QStringLiteral("Count")).typeId(), QMetaType::LongLong);
    EXPECT_EQ(fromXml->value(QStringLiteral("Added")).toDateTime(), date);

    QVariantMap binaryInput = expected;
    binaryInput.remove(QStringLiteral("Negative"));
    binaryInput.remove(QStringLiteral("Added"));
    const std::optional<QVariantMap> fromBinary = PropertyListReader::parseDictionary(
        SampleHomeBuilder::propertyList(binaryInput, PlistFormat::binary));
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(*fromBinary, binaryInput);

    const std::optional<QVariantMap> shallow = PropertyListReader::parseDictionary(test::nestedArrays(3));
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->value(QStringLiteral("k")), QVariant(QVariantList{QVariantList{QVariantList{}}}));
    EXPECT_TRUE(PropertyListReader::parseDictionary(nestedXmlArrays(100)));
    EXPECT_TRUE(PropertyListReader::parseDictionary(test::nestedArrays(100)));
    // 2^16 copies of the innermost array: large, but within what the reader takes.
    EXPECT_TRUE(PropertyListReader::parseDictionary(test::sharedArrayChain(16)));

    const QString withNul(QStringLiteral("a\u0000b"));
    EXPECT_EQ(PropertyListReader::parseDictionary(utf16Dictionary(QStringLiteral("né"), withNul)),
              (QVariantMap{{QStringLiteral("né"), withNul}}));
}

TEST(PropertyListReaderTest, DamagedOrHostileInputGivesNoDictionary)
{
    const QByteArray valid = SampleHomeBuilder::propertyList({{QStringLiteral("a"), 1}}, PlistFormat::binary);
    const QByteArray validXml = SampleHomeBuilder::propertyList({{QStringLiteral("a"), 1}}, PlistFormat::xml);
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const QList<Case> cases{
        {"empty", {}},
        {"text", "not a property list"},
        {"binary header only", "bplist00"},
        {"truncated binary", valid.left(valid.size() - 5)},
        {"truncated xml", validXml.left(validXml.size() / 2)},
        {"array at the top",
         R"(<?xml version="1.0"?><plist version="1.0"><array><string>a</string></array></plist>)"},
        {"string at the top", R"(<?xml version="1.0"?><plist version="1.0"><string>a</string></plist>)"},
        {"deep xml", nestedXmlArrays(1'000'000)},
        {"deep binary", test::nestedArrays(100'000)},
        {"binary just too deep", test::nestedArrays(200)},
        {"cyclic binary", test::nestedArrays(5, true)},
        // Each level refers twice to the next: under a kilobyte that would expand to 2^60 objects.
        {"shared references expanding without limit", test::sharedArrayChain(60)},
        {"shared references expanding past the object limit", test::sharedArrayChain(17)},
        // libplist would stop the program on a failed assertion when handing this key back.
        {"key holding U+0000", utf16Dictionary(QStringLiteral("k\u0000"), QStringLiteral("v"))},
    };
    for (const Case &testCase : cases) {
        EXPECT_FALSE(PropertyListReader::parseDictionary(testCase.bytes)) << testCase.what;
    }
}

TEST(PropertyListReaderTest, ReadsFilesWithoutTouchingTheirAccessDate)
{
    test::TemporaryHome home;
    if (!test::plainReadsMoveAccessTimes(home.path()))
        GTEST_SKIP() << test::accessTimesStandStill;
    const QString path = home.filePath(QStringLiteral("Info.plist"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(SampleHomeBuilder::propertyList({{QStringLiteral("CFBundleName"), QStringLiteral("Notes")}},
                                               PlistFormat::xml));
    file.close();
    const QDateTime old = QDateTime::fromSecsSinceEpoch(1'500'000'000);
    SampleHomeBuilder::setDates(path, old, QDateTime::fromSecsSinceEpoch(1'600'000'000));

    const std::optional<QVariantMap> read = PropertyListReader::readDictionary(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->value(QStringLiteral("CFBundleName")), QVariant(QStringLiteral("Notes")));
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    EXPECT_EQ(status.st_atim.tv_sec, old.toSecsSinceEpoch());

    // A file past the size limit is refused without being read; a sparse file costs no disk.
    const QString huge = home.filePath(QStringLiteral("Huge.plist"));
    QFile hugeFile(huge);
    ASSERT_TRUE(hugeFile.open(QIODevice::WriteOnly));
    hugeFile.write(SampleHomeBuilder::propertyList({{QStringLiteral("a"), 1}}, PlistFormat::xml));
    ASSERT_TRUE(hugeFile.resize(16 * 1024 * 1024 + 1));
    hugeFile.close();

    EXPECT_FALSE(PropertyListReader::readDictionary(huge));
    EXPECT_FALSE(PropertyListReader::readDictionary(home.filePath(QStringLiteral("missing.plist"))));
    EXPECT_FALSE(PropertyListReader::readDictionary(home.path()));
}

} // namespace
} // namespace tovrel
