#include "Platform/ProcessStatReader.h"

#include "Platform/SmallFileReader.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <cmath>
#include <unistd.h>
#include <utility>

namespace tovrel {

ProcessStatReader::ProcessStatReader(QString procRoot) : m_procRoot(std::move(procRoot)) {}

QString ProcessStatReader::processFile(qint32 pid, const char *name) const
{
    return m_procRoot + QLatin1Char('/') + QString::number(pid) + QLatin1Char('/') + QLatin1String(name);
}

QList<qint32> ProcessStatReader::processIds() const
{
    QList<qint32> ids;
    for (const QString &name : QDir(m_procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const qint32 pid = name.toInt(&ok);
        if (ok && pid > 0) {
            ids.append(pid);
        }
    }
    return ids;
}

std::optional<ProcessStat> ProcessStatReader::stat(qint32 pid) const
{
    const std::optional<QByteArray> contents = SmallFileReader::read(processFile(pid, "stat"));
    return contents ? parseStat(pid, *contents) : std::nullopt;
}

std::optional<quint32> ProcessStatReader::effectiveUserId(qint32 pid) const
{
    const std::optional<QByteArray> contents = SmallFileReader::read(processFile(pid, "status"));
    return contents ? parseEffectiveUserId(*contents) : std::nullopt;
}

std::optional<QString> ProcessStatReader::executablePath(qint32 pid) const
{
    char target[PATH_MAX];
    const ssize_t length =
        ::readlink(QFile::encodeName(processFile(pid, "exe")).constData(), target, sizeof target);
    if (length <= 0 || static_cast<size_t>(length) == sizeof target) {
        return std::nullopt;
    }
    QByteArray path(target, length);
    // A program run from memory ("/memfd:NAME") has no file at all.
    if (path.startsWith("/memfd:")) {
        return std::nullopt;
    }
    static constexpr QByteArrayView deletedMark = " (deleted)";
    if (path.endsWith(deletedMark)) {
        path.chop(deletedMark.size());
    }
    return QFile::decodeName(path);
}

std::optional<double> ProcessStatReader::uptimeSeconds() const
{
    const std::optional<QByteArray> contents = SmallFileReader::read(m_procRoot + QStringLiteral("/uptime"));
    return contents ? parseUptimeSeconds(*contents) : std::nullopt;
}

qint64 ProcessStatReader::clockTicksPerSecond()
{
    const long ticks = ::sysconf(_SC_CLK_TCK);
    return ticks > 0 ? ticks : 100;
}

std::optional<ProcessStat> ProcessStatReader::parseStat(qint32 pid, const QByteArray &contents)
{
    // The command name in parentheses may itself hold spaces and parentheses: the fields follow the
    // last closing one.
    const qsizetype nameEnd = contents.lastIndexOf(')');
    if (nameEnd < 0) {
        return std::nullopt;
    }
    const QList<QByteArray> fields = contents.mid(nameEnd + 1).simplified().split(' ');
    constexpr qsizetype stateField = 0, parentField = 1, flagsField = 6, userTimeField = 11,
                        systemTimeField = 12, startField = 19;
    if (fields.size() <= startField || fields.at(stateField).size() != 1) {
        return std::nullopt;
    }
    bool parentOk = false, flagsOk = false, userOk = false, systemOk = false, startOk = false;
    ProcessStat stat{.pid = pid,
                     .state = fields.at(stateField).at(0),
                     .parentPid = fields.at(parentField).toInt(&parentOk),
                     .flags = fields.at(flagsField).toUInt(&flagsOk),
                     .cpuTicks = 0,
                     .startTicks = fields.at(startField).toULongLong(&startOk)};
    stat.cpuTicks =
        fields.at(userTimeField).toULongLong(&userOk) + fields.at(systemTimeField).toULongLong(&systemOk);
    if (!parentOk || !flagsOk || !userOk || !systemOk || !startOk) {
        return std::nullopt;
    }
    return stat;
}

std::optional<quint32> ProcessStatReader::parseEffectiveUserId(const QByteArray &contents)
{
    for (const QByteArray &line : contents.split('\n')) {
        if (line.startsWith("Uid:")) {
            // Real, effective, saved and file-system ids.
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            bool ok = false;
            const quint32 id = ids.size() >= 2 ? ids.at(1).toUInt(&ok) : 0;
            return ok ? std::optional(id) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<double> ProcessStatReader::parseUptimeSeconds(const QByteArray &contents)
{
    bool ok = false;
    const double seconds = contents.simplified().split(' ').first().toDouble(&ok);
    // Qt also reads "nan" and "inf"; a sample taken against such a time base could never be compared.
    return ok && std::isfinite(seconds) && seconds >= 0 ? std::optional(seconds) : std::nullopt;
}

} // namespace tovrel
