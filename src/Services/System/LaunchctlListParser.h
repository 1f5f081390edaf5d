#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <optional>

namespace tovrel {

// What "launchctl list" tells of one job: its process id while it runs, and its last exit status.
struct LaunchctlJobStatus
{
    std::optional<qint32> pid;
    std::optional<qint32> exit;
};

namespace LaunchctlListParser {

// The jobs of "PID<TAB>STATUS<TAB>LABEL" lines after a header, by label; a label listed again replaces
// the earlier entry. A dash, or anything that is not a signed 32-bit decimal, is no number, and a process
// id below 1 is none. Bytes that are not valid UTF-8 are replaced, line by line.
QHash<QString, LaunchctlJobStatus> parse(const QByteArray &output);

} // namespace LaunchctlListParser

} // namespace tovrel
