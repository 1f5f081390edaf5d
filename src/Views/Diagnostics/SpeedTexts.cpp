/*
 * Words the headline and the sentence below it for each speed topic, from one telemetry snapshot
 * and the number of startup helpers. Both functions switch on the topic and read only the part of
 * the snapshot it needs; the helper count matters to the startup topic alone. The two texts are
 * written as a pair, so a change to one has to be read together with the other.
 */
#include "Views/Diagnostics/SpeedTexts.h"

#include "Models/ByteFormatting.h"

#include <cmath>

namespace tovrel::SpeedTexts {

namespace {

// The word completes "Memory pressure is ...", hence lower case and no full stop; the warning
// level reads as "high".
QString pressureWord(MemoryPressureLevel level)
{
    switch (level) {
    case MemoryPressureLevel::normal:
        return QStringLiteral("normal");
    case MemoryPressureLevel::warning:
        return QStringLiteral("high");
    case MemoryPressureLevel::critical:
        return QStringLiteral("critical");
    }
    // Reached only by a value outside the named levels. With no default case in the switch, a
    // compiler can warn when a new level is left without a word.
    return {};
}

QString heatHeadline(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::unreadable:
        return QStringLiteral("Heat can\u2019t be read here");
    case ThermalLevel::nominal:
        return QStringLiteral("Running cool");
    case ThermalLevel::fair:
        return QStringLiteral("A little warm");
    case ThermalLevel::serious:
        return QStringLiteral("Running hot");
    case ThermalLevel::critical:
        return QStringLiteral("Too hot");
    }
    return {};
}

// The limits are tested from the top down and belong to the higher band: 80 is "Working hard",
// 79.9 and 45 are "Keeping busy", 44.9 is "Running fast".
QString processorHeadline(double activePercent)
{
    if (activePercent >= 80) {
        return QStringLiteral("Working hard");
    }
    if (activePercent >= 45) {
        return QStringLiteral("Keeping busy");
    }
    return QStringLiteral("Running fast");
}

QString startupHeadline(qsizetype helperCount)
{
    if (helperCount == 0) {
        return QStringLiteral("A clean start");
    }
    // One helper needs its own text because noun and verb both change with the number.
    if (helperCount == 1) {
        return QStringLiteral("1 helper starts with your Mac");
    }
    return QString::number(helperCount) + QStringLiteral(" helpers start with your Mac");
}

} // namespace

qint64 wholePercent(double percent)
{
    // Halves round away from zero, so 12.5 gives 13 and 0.4 gives 0. The processor rows sort,
    // scale and print by this same rounding, so changing it also changes which groups tie. The
    // input must be finite, as converting NaN or infinity to an integer is undefined.
    return static_cast<qint64>(std::round(percent));
}

QString headline(SpeedTopic topic, const SystemTelemetrySnapshot &snapshot, qsizetype helperCount)
{
    switch (topic) {
    case SpeedTopic::processor:
        return processorHeadline(snapshot.cpu.totalActivePercent());
    case SpeedTopic::memory:
        // The memory sentence carries on from this headline: "9 GB in use" is followed by "of 16
        // GB. Memory pressure is normal."
        return ByteFormatting::memory(snapshot.memory.usedBytes()) + QStringLiteral(" in use");
    case SpeedTopic::heat:
        return heatHeadline(snapshot.thermal);
    case SpeedTopic::startup:
        return startupHeadline(helperCount);
    }
    return {};
}

QString sentence(SpeedTopic topic, const SystemTelemetrySnapshot &snapshot, qsizetype helperCount)
{
    switch (topic) {
    case SpeedTopic::processor:
        return QStringLiteral("Using ") + QString::number(wholePercent(snapshot.cpu.totalActivePercent())) +
               QStringLiteral("% of your processor");
    case SpeedTopic::memory:
        return QStringLiteral("of ") + ByteFormatting::memory(snapshot.memory.physicalTotalBytes) +
               QStringLiteral(". Memory pressure is ") + pressureWord(snapshot.memory.pressureLevel) +
               QStringLiteral(".");
    case SpeedTopic::heat:
        return explanation(snapshot.thermal);
    case SpeedTopic::startup:
        // No helpers gets a statement instead of advice, matching the "A clean start" headline for
        // the same count.
        return helperCount > 0 ? QStringLiteral("Remove the ones you do not need.")
                               : QStringLiteral("No third-party helpers found.");
    }
    return {};
}

} // namespace tovrel::SpeedTexts
