// The job table printed by "launchctl list".
#include "FuzzInput.h"

#include "Services/System/LaunchctlListParser.h"

using namespace tovrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QHash<QString, LaunchctlJobStatus> jobs = LaunchctlListParser::parse(fuzz::bytes(data, size));
    // Input that yields no jobs skips the loop and passes. The promise covers the labels alone;
    // the statuses are decoded by parse() but hold no checked rule here.
    for (auto job = jobs.cbegin(); job != jobs.cend(); ++job) {
        fuzz::require(!job.key().isEmpty() && !job.key().contains(QLatin1Char('\n')) &&
                          job.key() != QLatin1String("Label"),
                      "a label is one non-empty line and never the header's");
    }
    return 0;
}
