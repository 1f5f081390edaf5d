#include "Models/LeftoverCategory.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(LeftoverCategoryTest, EachLibraryCategoryLivesInItsOwnFolder)
{
    // The folder names differ from the titles in places ("Launch Agents" lies in LaunchAgents).
    const std::pair<LeftoverCategory, const char *> cases[] = {
        {LeftoverCategory::applicationSupport, "Library/Application Support"},
        {LeftoverCategory::caches, "Library/Caches"},
        {LeftoverCategory::preferences, "Library/Preferences"},
        {LeftoverCategory::containers, "Library/Containers"},
        {LeftoverCategory::groupContainers, "Library/Group Containers"},
        {LeftoverCategory::launchAgents, "Library/LaunchAgents"},
        {LeftoverCategory::logs, "Library/Logs"},
        {LeftoverCategory::savedApplicationState, "Library/Saved Application State"},
    };
    const std::span<const LeftoverCategory> library = libraryCategories();
    ASSERT_EQ(library.size(), std::size(cases));
    for (std::size_t index = 0; index < library.size(); ++index) {
        EXPECT_EQ(library[index], cases[index].first) << index;
        EXPECT_EQ(relativeLibrarySubpath(cases[index].first), QString::fromUtf8(cases[index].second));
    }
    EXPECT_EQ(relativeLibrarySubpath(LeftoverCategory::appBundle), std::nullopt);
}

} // namespace
} // namespace tovrel
