#include "Platform/PropertyListReader.h"

#include "support/AccessTimes.h"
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

QByteArray bigEndian(quint64 value, int size)
{
    QByteArray bytes(size, '\0');
    for (int index = size - 1; index >= 0; --index, value >>= 8) {
        bytes[index] = char(value & 0xFF);
    }
    return bytes;
}

// A binary list {"k": [[[...]]]} with `depth` arrays, written by hand because the library's own writer
// recurses; with `cyclic` the innermost array refers back to the outermost one.
QByteArray nestedBinaryList(int depth, bool cyclic = false)
{
    QByteArray bytes("bplist00");
    QList<quint64> offsets;
    offsets.append(quint64(bytes.size()));
    bytes += char(0xD1) + bigEndian(1, 4) + bigEndian(2, 4); // dictionary: key 1, value 2
    offsets.append(quint64(bytes.size()));
    bytes += char(0x51) + QByteArray("k");
    for (int level = 0; level < depth; ++level) {
        offsets.append(quint64(bytes.size()));
        const bool innermost = level == depth - 1;
        if (innermost && !cyclic) {
            bytes += char(0xA0);
        } else {
            bytes += char(0xA1) + bigEndian(innermost ? 2 : quint64(level) + 3, 4);
        }
    }
    const quint64 tableOffset = quint64(bytes.size());
    for (const quint64 offset : offsets) {
        bytes += bigEndian(offset, 4);
    }
    bytes += QByteArray(6, '\0') + char(4) + char(4) + bigEndian(quint64(offsets.size()), 8) +
             bigEndian(0, 8) + bigEndian(tableOffset, 8);
    return bytes;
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

    const std::optional<QVariantMap> shallow = PropertyListReader::parseDictionary(nestedBinaryList(3));
    ASSERT_TRUE(shallow);
    EXPECT_EQ(shallow->value(QStringLiteral("k")), QVariant(QVariantList{QVariantList{QVariantList{}}}));
    EXPECT_TRUE(PropertyListReader::parseDictionary(nestedXmlArrays(100)));
    EXPECT_TRUE(PropertyListReader::parseDictionary(nestedBinaryList(100)));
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
        {"deep binary", nestedBinaryList(100'000)},
        {"binary just too deep", nestedBinaryList(200)},
        {"cyclic binary", nestedBinaryList(5, true)},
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
