#include "Services/System/PSOutputParser.h"

#include <QStringList>

#include <cmath>
#include <optional>

namespace tovrel::PSOutputParser {

namespace {

bool isSeparator(QChar character)
{
    return character == QLatin1Char(' ') || character == QLatin1Char('\t');
}

QStringView trimmedOfSeparators(QStringView text)
{
    qsizetype begin = 0, end = text.size();
    while (begin < end && isSeparator(text.at(begin))) {
        ++begin;
    }
    while (end > begin && isSeparator(text.at(end - 1))) {
        --end;
    }
    return text.sliced(begin, end - begin);
}

// At most seven fields; the last keeps the rest of the line, inner separators included.
QList<QStringView> columns(QStringView line)
{
    constexpr qsizetype columnCount = 7;
    QList<QStringView> fields;
    qsizetype position = 0;
    while (position < line.size()) {
        while (position < line.size() && isSeparator(line.at(position))) {
            ++position;
        }
        if (position == line.size()) {
            break;
        }
        if (fields.size() == columnCount - 1) {
            fields.append(line.sliced(position));
            break;
        }
        qsizetype end = position;
        while (end < line.size() && !isSeparator(line.at(end))) {
            ++end;
        }
        fields.append(line.sliced(position, end - position));
        position = end;
    }
    return fields;
}

std::optional<PSOutputRow> row(QStringView line)
{
    const QList<QStringView> fields = columns(trimmedOfSeparators(line));
    if (fields.size() != 7) {
        return std::nullopt;
    }
    bool pidOk = false, parentOk = false, cpuOk = false, residentOk = false, uidOk = false;
    PSOutputRow row{.pid = fields[0].toInt(&pidOk),
                    .parentPID = fields[1].toInt(&parentOk),
                    .cpuPercent = fields[2].toDouble(&cpuOk),
                    .residentKiB = fields[3].toULongLong(&residentOk),
                    .state = fields[4].toString(),
                    .uid = fields[5].toUInt(&uidOk),
                    .command = trimmedOfSeparators(fields[6]).toString()};
    // Qt also reads "nan" and "inf", which no share of processor time is and which would break the
    // ordering of processes by their share.
    cpuOk = cpuOk && std::isfinite(row.cpuPercent) && row.cpuPercent >= 0;
    if (!pidOk || !parentOk || !cpuOk || !residentOk || !uidOk) {
        return std::nullopt;
    }
    if (row.state.startsWith(QLatin1Char('Z')) || row.command == QLatin1String("<defunct>") ||
        row.command.contains(QLatin1String("(<defunct>)"))) {
        return std::nullopt;
    }
    if (row.state.startsWith(QLatin1Char('D'))) {
        row.state[0] = QLatin1Char('U');
    }
    return row;
}

} // namespace

QList<PSOutputRow> parse(const QString &text)
{
    QList<PSOutputRow> rows;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (std::optional<PSOutputRow> parsed = row(line)) {
            rows.append(std::move(*parsed));
        }
    }
    return rows;
}

} // namespace tovrel::PSOutputParser
