#pragma once

#include "Models/RawValue.h"
#include "Views/Glass/GlassKind.h"

#include <QString>

namespace tovrel {

// The four topics of the Speed section, in the order of their tiles. The raw value is the tile title and
// the identity; QML passes it as text.
enum class SpeedTopic {
    processor,
    memory,
    heat,
    startup,
};

QString rawValue(SpeedTopic topic);

template <> std::optional<SpeedTopic> fromRawValue<SpeedTopic>(QStringView rawValue);
template <> std::span<const SpeedTopic> allCases<SpeedTopic>();

// The name of the tile's image asset.
QString icon(SpeedTopic topic);

// The glass object the workspace shows while the topic is selected.
GlassKind object(SpeedTopic topic);

} // namespace tovrel
