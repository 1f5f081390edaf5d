#include "Services/Apps/FolderNameIndex.h"

#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>

namespace tovrel {
namespace {

class FolderNameIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const QString &name : names) {
            QFile entry(QDir(home.path()).filePath(name));
            ASSERT_TRUE(entry.open(QIODevice::WriteOnly)) << name.toStdString();
        }
    }

    // The names found, in listing order.
    QStringList found(const QList<qsizetype> &positions) const
    {
        QStringList named;
        for (const qsizetype position : positions) {
            named.append(index.names().at(position));
        }
        return named;
    }

    test::TemporaryHome home;
    const QStringList names{QStringLiteral("com.example.editor"),
                            QStringLiteral("com.example.editor.plist"),
                            QStringLiteral("com.example.editorial"),
                            QStringLiteral("ABCDE12345.com.example.editor"),
                            QStringLiteral("group.com.example.editor.shared"),
                            QStringLiteral(" Photo Slicer "),
                            QStringLiteral(".com.example.editor")};
    FolderNameIndex index;
};

TEST_F(FolderNameIndexTest, FindsNamesEqualToOrBeginningWithTheFormsComparedTrimmedAndLowerCased)
{
    index = FolderNameIndex(home.path());
    ASSERT_TRUE(index.isListed());
    EXPECT_EQ(index.names().size(), names.size() - 1) << "hidden entries are left out";

    struct Case
    {
        QStringList exact;
        QStringList prefixes;
        bool afterDots;
        QStringList expected; // sorted, as the positions are in listing order
    };
    const QString editor = QStringLiteral("com.example.editor");
    const Case cases[] = {
        {{editor}, {}, false, {editor}},
        {{}, {editor + QLatin1Char('.')}, false, {QStringLiteral("com.example.editor.plist")}},
        {{editor}, {editor + QLatin1Char('.')}, false, {editor, QStringLiteral("com.example.editor.plist")}},
        {{editor},
         {editor + QLatin1Char('.')},
         true,
         {QStringLiteral("ABCDE12345.com.example.editor"), editor, QStringLiteral("com.example.editor.plist"),
          QStringLiteral("group.com.example.editor.shared")}},
        {{QStringLiteral("photo slicer")}, {}, false, {QStringLiteral(" Photo Slicer ")}},
        {{QStringLiteral("Photo Slicer")}, {}, false, {}},
        {{QStringLiteral("com.example")}, {}, false, {}},
    };
    for (const Case &example : cases) {
        QStringList named = found(index.lookUp(example.exact, example.prefixes, example.afterDots));
        named.sort();
        EXPECT_EQ(named, example.expected)
            << example.exact.join(',').toStdString() << " / " << example.prefixes.join(',').toStdString();
    }
}

TEST_F(FolderNameIndexTest, PositionsAreAscendingAndEachOnceAndAFolderNotListedHasNoNames)
{
    index = FolderNameIndex(home.path());
    const QString editor = QStringLiteral("com.example.editor");
    const QList<qsizetype> positions = index.lookUp({editor, editor}, {editor, QStringLiteral("com.")}, true);
    EXPECT_EQ(positions.size(), 5);
    EXPECT_TRUE(std::is_sorted(positions.cbegin(), positions.cend()));

    const FolderNameIndex missing(home.path() + QStringLiteral("/missing"));
    EXPECT_FALSE(missing.isListed());
    EXPECT_TRUE(missing.names().isEmpty());
    EXPECT_TRUE(missing.lookUp({editor}, {QString()}, true).isEmpty());
}

} // namespace
} // namespace tovrel
