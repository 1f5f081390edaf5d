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
    }
}

} // namespace
} // namespace tovrel
