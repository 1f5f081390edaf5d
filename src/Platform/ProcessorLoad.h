#pragma once

#include <QtGlobal>

#include <array>

namespace tovrel::ProcessorLoad {

// The one-, five- and fifteen-minute load averages; a value the system does not give stays 0.
std::array<double, 3> loadAverages();

// The processors currently online.
qint64 activeProcessorCount();

} // namespace tovrel::ProcessorLoad
