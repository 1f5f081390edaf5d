#include "Models/DeveloperCacheLocation.h"

namespace tovrel {

namespace {

constexpr DeveloperCacheLocation locations[] = {
    {"Homebrew Download Cache", "Library/Caches/Homebrew"},
    {"iOS Simulator Caches", "Library/Developer/CoreSimulator/Caches"},
    {"Xcode iOS DeviceSupport", "Library/Developer/Xcode/iOS DeviceSupport"},
    {"Python pip Cache", "Library/Caches/pip"},
    {"Yarn Package Cache", "Library/Caches/Yarn"},
    {"npm Package Cache (~/.npm/_cacache)", ".npm/_cacache"},
    {"Rust Cargo Registry Cache", ".cargo/registry/cache"},
    {"Gradle Build Caches", ".gradle/caches"},
};

} // namespace

std::span<const DeveloperCacheLocation> developerCacheLocations()
{
    return locations;
}

} // namespace tovrel
