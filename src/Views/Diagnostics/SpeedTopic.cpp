/*
 * Maps each topic to its texts, its picture and its glass object through plain switches, and lists
 * the topics for parsing and for walking them in order. The switches have no default branch, so a
 * compiler that warns about unhandled enumerators points at each one to extend when a topic is
 * added.
 */
#include "Views/Diagnostics/SpeedTopic.h"

#include <array>

namespace tovrel {

namespace {

// SpeedViewState::topicTiles() walks this array, so its order is the order of the tiles, and a
// topic left out would get no tile.
constexpr std::array<SpeedTopic, 4> cases{SpeedTopic::processor, SpeedTopic::memory, SpeedTopic::heat,
                                          SpeedTopic::startup};

} // namespace

QString rawValue(SpeedTopic topic)
{
    switch (topic) {
    case SpeedTopic::processor:
        return QStringLiteral("Processor");
    case SpeedTopic::memory:
        return QStringLiteral("Memory");
    case SpeedTopic::heat:
        return QStringLiteral("Heat");
    case SpeedTopic::startup:
        return QStringLiteral("Startup");
    }
    return {};
}

template <> std::optional<SpeedTopic> fromRawValue<SpeedTopic>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const SpeedTopic>(cases), rawValue);
}

template <> std::span<const SpeedTopic> allCases<SpeedTopic>()
{
    return cases;
}

QString icon(SpeedTopic topic)
{
    switch (topic) {
    case SpeedTopic::processor:
        return QStringLiteral("Glass/icon-speed");
    case SpeedTopic::memory:
        return QStringLiteral("Glass/icon-memory");
    case SpeedTopic::heat:
        return QStringLiteral("Glass/icon-thermal");
    case SpeedTopic::startup:
        return QStringLiteral("Glass/icon-launch-agents");
    }
    return {};
}

GlassKind object(SpeedTopic topic)
{
    switch (topic) {
    case SpeedTopic::processor:
        return GlassKind::speed;
    case SpeedTopic::memory:
        return GlassKind::memory;
    case SpeedTopic::heat:
        return GlassKind::thermal;
    case SpeedTopic::startup:
        return GlassKind::launch;
    }
    // Reached only with a value outside the enumeration, which then shows the same object as the
    // processor topic.
    return GlassKind::speed;
}

} // namespace tovrel
