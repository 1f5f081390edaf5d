// The kernel's status files as the metrics service, the process monitor and the running-applications
// list read them. Every reader gets the same bytes; the thermal zone takes them as NUL-separated
// fields: the zone's temperature, then each trip point's temperature and type.
#include "FuzzInput.h"

#include "Platform/MemoryInfoReader.h"
#include "Platform/ProcStatReader.h"
#include "Platform/ProcessStatReader.h"
#include "Platform/ThermalZoneReader.h"

#include <QList>

#include <cmath>

using namespace tovrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray contents = fuzz::bytes(data, size);
    ProcStatReader::parseProcessorTicks(contents);
    ProcStatReader::parseBootTime(contents);
    MemoryInfoReader::parseMemoryInfo(contents);
    MemoryInfoReader::parsePressureStall(contents);
    ProcessStatReader::parseStat(1, contents);
    ProcessStatReader::parseEffectiveUserId(contents);
    if (const std::optional<double> uptime = ProcessStatReader::parseUptimeSeconds(contents)) {
        fuzz::require(std::isfinite(*uptime) && *uptime >= 0,
                      "the uptime is a finite number, never below zero");
    }

    const QList<QByteArray> fields = contents.split('\0');
    QList<ThermalTripPoint> tripPoints;
    for (qsizetype index = 1; index + 1 < fields.size(); index += 2) {
        tripPoints.append({fields[index], fields[index + 1]});
    }
    const int state = ThermalZoneReader::parseZoneState(fields.first(), tripPoints);
    fuzz::require(state >= 0 && state <= 3, "the thermal state is one of the four");
    return 0;
}
