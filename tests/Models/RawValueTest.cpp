#include "Models/AppArchitecture.h"
#include "Models/AppUsageSource.h"
#include "Models/HealthSeverity.h"
#include "Models/LeftoverCategory.h"
#include "Models/MemoryPressureLevel.h"
#include "Models/NavigationSection.h"
#include "Models/SystemDataCategory.h"
#include "Models/UnusedAge.h"

#include <QSet>

#include <gtest/gtest.h>

#include <vector>

namespace tovrel {
namespace {

// Every case of each enumeration with raw values, written out here so that a case missing from an
// enumeration's own list shows up.
template <typename Enum> std::vector<Enum> everyCase();

template <> std::vector<AppUsageSource> everyCase()
{
    using enum AppUsageSource;
    return {runningNow,  spotlight,  recentDocuments, containerActivity, savedState,
            preferences, appSupport, caches,          executableAccess,  neverOpened};
}
template <> std::vector<AppArchitecture> everyCase()
{
    using enum AppArchitecture;
    return {universal, appleSilicon, intel, unknown};
}
template <> std::vector<LeftoverCategory> everyCase()
{
    using enum LeftoverCategory;
    return {appBundle,       applicationSupport, caches, preferences,          containers,
            groupContainers, launchAgents,       logs,   savedApplicationState};
}
template <> std::vector<SystemDataCategory> everyCase()
{
    using enum SystemDataCategory;
    return {userCaches, oldInstallers, xcodeDerivedData, developerCaches, iosBackups};
}
template <> std::vector<NavigationSection> everyCase()
{
    using enum NavigationSection;
    return {overview, junk, unusedApps, largeFiles, diagnostics};
}
template <> std::vector<MemoryPressureLevel> everyCase()
{
    using enum MemoryPressureLevel;
    return {normal, warning, critical};
}
template <> std::vector<HealthSeverity> everyCase()
{
    using enum HealthSeverity;
    return {healthy, advisory, warning, critical};
}
template <> std::vector<UnusedAge> everyCase()
{
    using enum UnusedAge;
    return {oneMonth, threeMonths, sixMonths, oneYear, neverOpened};
}

template <typename Enum> class RawValueRoundTrip : public ::testing::Test
{
};

using Enumerations = ::testing::Types<AppUsageSource, AppArchitecture, LeftoverCategory, SystemDataCategory,
                                      NavigationSection, MemoryPressureLevel, HealthSeverity, UnusedAge>;
TYPED_TEST_SUITE(RawValueRoundTrip, Enumerations);

TYPED_TEST(RawValueRoundTrip, EveryCaseComesBackFromItsOwnDistinctRawValue)
{
    const std::vector<TypeParam> cases = everyCase<TypeParam>();
    QSet<decltype(rawValue(cases.front()))> seen;
    for (const TypeParam value : cases) {
        const auto raw = rawValue(value);
        EXPECT_FALSE(seen.contains(raw)) << "raw value used twice";
        seen.insert(raw);
        EXPECT_EQ(fromRawValue<TypeParam>(raw), value);
    }
}

template <typename Enum> void expectListedInOrder()
{
    const std::span<const Enum> listed = allCases<Enum>();
    const std::vector<Enum> expected = everyCase<Enum>();
    EXPECT_TRUE(std::equal(listed.begin(), listed.end(), expected.begin(), expected.end()));
}

TEST(RawValueTest, IterableEnumerationsListEveryCaseInDeclarationOrder)
{
    expectListedInOrder<LeftoverCategory>();
    expectListedInOrder<SystemDataCategory>();
    expectListedInOrder<NavigationSection>();
    expectListedInOrder<UnusedAge>();
}

TEST(RawValueTest, RawValuesMatchOnlyExactly)
{
    EXPECT_EQ(fromRawValue<AppUsageSource>(u"App Launch"), AppUsageSource::executableAccess);
    EXPECT_EQ(fromRawValue<AppUsageSource>(u"app launch"), std::nullopt);
    EXPECT_EQ(fromRawValue<LeftoverCategory>(u"Launch Agents"), LeftoverCategory::launchAgents);
    EXPECT_EQ(fromRawValue<LeftoverCategory>(u"LaunchAgents"), std::nullopt);
    EXPECT_EQ(fromRawValue<SystemDataCategory>(u"Xcode DerivedData"), SystemDataCategory::xcodeDerivedData);
    EXPECT_EQ(fromRawValue<SystemDataCategory>(u"Xcode DerivedData "), std::nullopt);
    EXPECT_EQ(fromRawValue<AppArchitecture>(u"Intel"), std::nullopt);
    EXPECT_EQ(fromRawValue<NavigationSection>(u"Home"), std::nullopt);
    EXPECT_EQ(fromRawValue<MemoryPressureLevel>(u"normal"), std::nullopt);
    EXPECT_EQ(fromRawValue<HealthSeverity>(4), std::nullopt);
    EXPECT_EQ(fromRawValue<HealthSeverity>(-1), std::nullopt);
    EXPECT_EQ(fromRawValue<UnusedAge>(91), std::nullopt);
}

} // namespace
} // namespace tovrel
