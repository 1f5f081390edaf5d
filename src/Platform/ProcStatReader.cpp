#include "Platform/ProcStatReader.h"

#include "Platform/SmallFileReader.h"

#include <QByteArrayView>
#include <QList>

#include <utility>

namespace tovrel {

namespace {

// The numbers after the label of the first line that begins with it, none when no such line exists.
std::optional<QList<QByteArray>> fieldsOfLine(const QByteArray &contents, QByteArrayView label)
{
    for (const QByteArray &line : contents.split('\n')) {
        QList<QByteArray> fields = line.simplified().split(' ');
        if (!fields.isEmpty() && fields.first() == label) {
            fields.removeFirst();
            return fields;
        }
    }
    return std::nullopt;
}

} // namespace

ProcStatReader::ProcStatReader(QString procRoot) : m_procRoot(std::move(procRoot)) {}

std::optional<CPUTickSample> ProcStatReader::processorTicks() const
{
    const std::optional<QByteArray> contents = SmallFileReader::read(m_procRoot + QStringLiteral("/stat"));
    return contents ? parseProcessorTicks(*contents) : std::nullopt;
}

std::optional<qint64> ProcStatReader::bootTime() const
{
    const std::optional<QByteArray> contents = SmallFileReader::read(m_procRoot + QStringLiteral("/stat"));
    return contents ? parseBootTime(*contents) : std::nullopt;
}

std::optional<CPUTickSample> ProcStatReader::parseProcessorTicks(const QByteArray &contents)
{
    const std::optional<QList<QByteArray>> fields = fieldsOfLine(contents, "cpu");
    // user nice system idle, then (on every kernel still in use) iowait irq softirq.
    if (!fields || fields->size() < 4) {
        return std::nullopt;
    }
    quint64 values[7] = {};
    for (qsizetype index = 0; index < std::min<qsizetype>(fields->size(), 7); ++index) {
        bool ok = false;
        values[index] = fields->at(index).toULongLong(&ok);
        if (!ok) {
            return std::nullopt;
        }
    }
    const auto [user, nice, system, idle, ioWait, interrupts, softInterrupts] = values;
    return CPUTickSample{
        .user = user, .system = system + interrupts + softInterrupts, .idle = idle + ioWait, .nice = nice};
}

std::optional<qint64> ProcStatReader::parseBootTime(const QByteArray &contents)
{
    const std::optional<QList<QByteArray>> fields = fieldsOfLine(contents, "btime");
    if (!fields || fields->isEmpty()) {
        return std::nullopt;
    }
    bool ok = false;
    const qint64 seconds = fields->first().toLongLong(&ok);
    return ok ? std::optional(seconds) : std::nullopt;
}

} // namespace tovrel
