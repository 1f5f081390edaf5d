#pragma once

#include "Models/RawValue.h"

#include <QString>

namespace tovrel {

// Which glass model the hero object shows. The raw value is the case name; QML passes it as text.
enum class GlassKind {
    home,
    junk,
    system,
    apps,
    files,
    speed,
    memory,
    thermal,
    launch,
};

QString rawValue(GlassKind kind);

template <> std::optional<GlassKind> fromRawValue<GlassKind>(QStringView rawValue);
template <> std::span<const GlassKind> allCases<GlassKind>();

// The name of the kind's base picture, such as "Glass/home-base".
QString image(GlassKind kind);

} // namespace tovrel
