#pragma once

#include <span>

namespace tovrel {

// A developer or package cache folder that the System Data scan offers whole and the safety guard
// accepts as such, with the label it is shown under.
struct DeveloperCacheLocation
{
    const char *label;
    const char *relativePath; // relative to the home folder
};

// In the order the scan lists them.
std::span<const DeveloperCacheLocation> developerCacheLocations();

} // namespace tovrel
