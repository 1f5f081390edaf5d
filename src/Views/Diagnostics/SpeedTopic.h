#pragma once

#include "Models/RawValue.h"
#include "Views/Glass/GlassKind.h"

#include <QString>

namespace tovrel {

// The four topics of the Speed section, in the order of their tiles. The raw value is the tile's title.
enum class SpeedTopic {
    processor,
    memory,
    heat,
    startup,
};

QString rawValue(SpeedTopic topic);

template <> std::optional<SpeedTopic> fromRawValue<SpeedTopic>(QStringView rawValue);
template <> std::span<const SpeedTopic> allCases<SpeedTopic>();

// The name of the topic's tile picture, such as "Glass/icon-memory".
QString icon(SpeedTopic topic);

// The glass model the workspace shows for the topic.
GlassKind object(SpeedTopic topic);

} // namespace tovrel
