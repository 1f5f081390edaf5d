/*
 * Gives each glass kind its text form and its base picture, and lists the kinds for parsing and
 * for walking them. GlassObjectRules::image() chains two of these steps, from text to kind and
 * from kind to picture.
 */
#include "Views/Glass/GlassKind.h"

#include <array>

namespace tovrel {

namespace {

// The size has to grow with the enumeration. With fewer entries than the size, the rest would
// silently be filled with the zero value, which is home.
constexpr std::array<GlassKind, 9> cases{GlassKind::home,   GlassKind::junk,    GlassKind::system,
                                         GlassKind::apps,   GlassKind::files,   GlassKind::speed,
                                         GlassKind::memory, GlassKind::thermal, GlassKind::launch};

} // namespace

QString rawValue(GlassKind kind)
{
    switch (kind) {
    case GlassKind::home:
        return QStringLiteral("home");
    case GlassKind::junk:
        return QStringLiteral("junk");
    case GlassKind::system:
        return QStringLiteral("system");
    case GlassKind::apps:
        return QStringLiteral("apps");
    case GlassKind::files:
        return QStringLiteral("files");
    case GlassKind::speed:
        return QStringLiteral("speed");
    case GlassKind::memory:
        return QStringLiteral("memory");
    case GlassKind::thermal:
        return QStringLiteral("thermal");
    case GlassKind::launch:
        return QStringLiteral("launch");
    }
    // Only a value outside the enumeration gets here, and it yields a null string.
    return {};
}

template <> std::optional<GlassKind> fromRawValue<GlassKind>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const GlassKind>(cases), rawValue);
}

template <> std::span<const GlassKind> allCases<GlassKind>()
{
    return cases;
}

// The picture names cannot be derived from the raw values: system uses "system-data", launch uses
// "launch-agents", and only some names end in "-base". A new kind therefore needs its own entry
// here as well as in rawValue() and in the list of cases.
QString image(GlassKind kind)
{
    switch (kind) {
    case GlassKind::home:
        return QStringLiteral("Glass/home-base");
    case GlassKind::junk:
        return QStringLiteral("Glass/junk-base");
    case GlassKind::system:
        return QStringLiteral("Glass/system-data");
    case GlassKind::apps:
        return QStringLiteral("Glass/apps");
    case GlassKind::files:
        return QStringLiteral("Glass/files");
    case GlassKind::speed:
        return QStringLiteral("Glass/speed-base");
    case GlassKind::memory:
        return QStringLiteral("Glass/memory");
    case GlassKind::thermal:
        return QStringLiteral("Glass/thermal");
    case GlassKind::launch:
        return QStringLiteral("Glass/launch-agents");
    }
    return {};
}

} // namespace tovrel
