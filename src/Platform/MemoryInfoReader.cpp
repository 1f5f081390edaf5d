#include "Platform/MemoryInfoReader.h"

#include "Platform/SmallFileReader.h"

#include <QList>

#include <utility>

namespace tovrel {

namespace {

// The value of "avg10=N" on the line that begins with the label.
std::optional<double> tenSecondAverage(const QByteArray &contents, QByteArrayView label)
{
    for (const QByteArray &line : contents.split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.isEmpty() || fields.first() != label) {
            continue;
        }
        for (const QByteArray &field : fields) {
            if (field.startsWith("avg10=")) {
                bool ok = false;
                const double value = field.mid(6).toDouble(&ok);
                return ok ? std::optional(value) : std::nullopt;
            }
        }
    }
    return std::nullopt;
}

} // namespace

MemoryInfoReader::MemoryInfoReader(QString procRoot) : m_procRoot(std::move(procRoot)) {}

std::optional<QHash<QByteArray, quint64>> MemoryInfoReader::memoryInfo() const
{
    const std::optional<QByteArray> contents = SmallFileReader::read(m_procRoot + QStringLiteral("/meminfo"));
    return contents ? std::optional(parseMemoryInfo(*contents)) : std::nullopt;
}

std::optional<MemoryPressureStall> MemoryInfoReader::pressureStall() const
{
    const std::optional<QByteArray> contents =
        SmallFileReader::read(m_procRoot + QStringLiteral("/pressure/memory"));
    return contents ? parsePressureStall(*contents) : std::nullopt;
}

QHash<QByteArray, quint64> MemoryInfoReader::parseMemoryInfo(const QByteArray &contents)
{
    QHash<QByteArray, quint64> values;
    for (const QByteArray &line : contents.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0) {
            continue;
        }
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        bool ok = false;
        const quint64 value = fields.first().toULongLong(&ok);
        if (!ok) {
            continue;
        }
        const bool inKibibytes = fields.size() > 1 && fields.at(1) == "kB";
        values.insert(line.left(colon), inKibibytes ? value * 1024 : value);
    }
    return values;
}

std::optional<MemoryPressureStall> MemoryInfoReader::parsePressureStall(const QByteArray &contents)
{
    const std::optional<double> some = tenSecondAverage(contents, "some");
    if (!some) {
        return std::nullopt;
    }
    // A file without a "full" line counts as no task ever waiting in full.
    return MemoryPressureStall{.someAverage10s = *some,
                               .fullAverage10s = tenSecondAverage(contents, "full").value_or(0)};
}

} // namespace tovrel
