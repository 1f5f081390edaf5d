// The process table printed by ps, decoded as the process monitor decodes it.
#include "FuzzInput.h"

#include "Services/System/PSOutputParser.h"

#include <cmath>

using namespace tovrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // fromUtf8() replaces malformed sequences with U+FFFD, so the parser meets arbitrary text
    // rather than broken encoding.
    for (const PSOutputRow &row : PSOutputParser::parse(QString::fromUtf8(fuzz::bytes(data, size)))) {
        fuzz::require(!row.command.isEmpty() && !row.command.contains(QLatin1Char('\n')),
                      "a row's command is one non-empty line");
        // The comparison alone would let positive infinity through.
        fuzz::require(std::isfinite(row.cpuPercent) && row.cpuPercent >= 0,
                      "a processor share is a finite number, never below zero");
        // Testing the first character also catches states with flags behind it, such as "Z+".
        fuzz::require(!row.state.startsWith(QLatin1Char('Z')) && !row.state.startsWith(QLatin1Char('D')),
                      "exited processes are left out and D reads as U");
    }
    return 0;
}
