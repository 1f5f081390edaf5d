#include "Models/PathComponents.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(PathComponentsTest, SplitsAPathIntoItsFolderAndLastComponent)
{
    struct Case
    {
        const char *path;
        const char *last;
        const char *parent;
    };
    const Case cases[] = {
        {"/Users/a/Downloads/x.dmg", "x.dmg", "/Users/a/Downloads"},
        {"/Users/a/Library/Caches/com.example.tool/", "com.example.tool", "/Users/a/Library/Caches"},
        {"/x.zip", "x.zip", "/"},
        {"/", "/", "/"},
        {"/Applications/My App.app", "My App.app", "/Applications"},
        {"name", "name", ""},
    };
    for (const Case &c : cases) {
        const QString path = QString::fromUtf8(c.path);
        EXPECT_EQ(lastPathComponent(path), QString::fromUtf8(c.last)) << c.path;
        EXPECT_EQ(deletingLastPathComponent(path), QString::fromUtf8(c.parent)) << c.path;
        // The views read the path's own characters.
        const QStringView last = lastPathComponent(QStringView(path));
        const QStringView parent = deletingLastPathComponent(QStringView(path));
        EXPECT_EQ(last, QString::fromUtf8(c.last)) << c.path;
        EXPECT_EQ(parent, QString::fromUtf8(c.parent)) << c.path;
        for (const QStringView view : {last, parent})
            EXPECT_TRUE(view.isEmpty() ||
                        (view.data() >= path.data() && view.end() <= path.data() + path.size()))
                << c.path;
    }
}

TEST(PathComponentsTest, TellsTheExtensionOfALastComponent)
{
    struct Case
    {
        const char *name;
        const char *lowerCasedExtension;
        const char *withoutExtension;
    };
    const Case cases[] = {
        {"Editor.app", "app", "Editor"}, {"Archive.tar.GZ", "gz", "Archive.tar"},
        {".profile", "", ".profile"},    {"README", "", "README"},
        {"trailing.", "", "trailing"},
    };
    for (const Case &c : cases) {
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(lowerCasedExtension(QStringLiteral("/Users/a/") + name),
                  QString::fromUtf8(c.lowerCasedExtension))
            << c.name;
        EXPECT_EQ(deletingPathExtension(name), QString::fromUtf8(c.withoutExtension)) << c.name;
    }
    EXPECT_EQ(lowerCasedExtension(QStringLiteral("/Users/a.b/file")), QString())
        << "a folder's dot is not counted";
}

TEST(PathComponentsTest, AcceptsOnlyNamesThatStayOneComponent)
{
    for (const char *name : {"com.example.editor", "Editor", "..hidden", "a b"})
        EXPECT_TRUE(isSinglePathComponent(QString::fromUtf8(name))) << name;
    for (const char *name : {"", ".", "..", "a/b", "../x", "/"})
        EXPECT_FALSE(isSinglePathComponent(QString::fromUtf8(name))) << name;
}

} // namespace
} // namespace tovrel
