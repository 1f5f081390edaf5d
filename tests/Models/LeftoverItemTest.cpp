#include "Models/LeftoverItem.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(LeftoverItemTest, ShowsTheLastPathComponentWhenNoNameIsGiven)
{
    const QString url = QStringLiteral("/Users/a/Library/Caches/com.example.tool");
    const LeftoverItem unnamed(LeftoverCategory::caches, url, std::nullopt, 4096, true);
    EXPECT_EQ(unnamed.displayName, QStringLiteral("com.example.tool"));
    EXPECT_EQ(unnamed.id, url);

    const LeftoverItem named(LeftoverCategory::caches, url, QStringLiteral("Tool cache"), 4096, true);
    EXPECT_EQ(named.displayName, QStringLiteral("Tool cache"));
    EXPECT_NE(named, unnamed);
}

} // namespace
} // namespace tovrel
