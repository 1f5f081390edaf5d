#pragma once

#include "Views/Theme/DS.h"

#include <QColor>
#include <QString>

namespace tovrel {

// The scales, colours and short texts the activity sheet's boards and table share.
namespace ActivityFigures {

// "42.5%": a processor share with one decimal.
QString percent(double value);
// "(12.5%)": a share of physical memory beside a figure.
QString share(double value);
// "1 proc", "2 procs".
QString processCountPill(qint64 count);

// A board's bars fill against 100 % unless the leader is above it; then against the leader.
double cpuScale(double leaderPercent);
// The RAM board's bars fill against its leader's bytes, at least 1.
double memoryScale(quint64 leaderBytes);
// value / scale, at most 1; 0 for a value that is not a number.
double barFraction(double value, double scale);
// `bytes` as a percentage of the physical memory, which counts as at least 1 byte.
double memoryShare(quint64 bytes, quint64 physicalBytes);

// A process table figure: critical from 75 %, advisory from 25 %, else (also for not a number) the
// primary text colour.
QColor processCPUColor(double percent, const DSColors &colors);
// A CPU board bar: advisory from 75 %, brand from 30 %, else the secondary brand colour.
QColor boardCPUColor(double percent, const DSColors &colors);
// A RAM board bar: brand from `threshold` % of physical memory, else the secondary brand colour.
QColor boardMemoryColor(double sharePercent, double threshold, const DSColors &colors);

} // namespace ActivityFigures

} // namespace tovrel
