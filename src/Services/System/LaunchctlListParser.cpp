#include "Services/System/LaunchctlListParser.h"

#include <QList>
#include <QStringView>

#include <limits>

namespace tovrel::LaunchctlListParser {

namespace {

// A signed 32-bit decimal with an optional sign and nothing else; none for the dash of an idle job.
std::optional<qint32> parseInt32(QStringView text)
{
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        text = text.mid(1);
    }
    if (text.isEmpty()) {
        return std::nullopt;
    }
    qint64 value = 0;
    for (const QChar character : text) {
        if (character < u'0' || character > u'9') {
            return std::nullopt;
        }
        value = value * 10 + (character.unicode() - u'0');
        if (value > qint64(std::numeric_limits<qint32>::max()) + 1) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<qint32>::max()) {
        return std::nullopt;
    }
    return static_cast<qint32>(value);
}

// Splits at tabs into at most three non-empty columns; the third keeps the rest of the line.
QList<QStringView> splitColumns(QStringView line)
{
    QList<QStringView> columns;
    qsizetype start = 0;
    for (qsizetype index = 0; index < line.size() && columns.size() < 2; ++index) {
        if (line[index] != u'\t') {
            continue;
        }
        if (index > start) {
            columns << line.sliced(start, index - start);
        }
        start = index + 1;
    }
    if (start < line.size()) {
        columns << line.sliced(start);
    }
    return columns;
}

} // namespace

QHash<QString, LaunchctlJobStatus> parse(const QByteArray &output)
{
    QHash<QString, LaunchctlJobStatus> statuses;
    // Each line is decoded on its own, bad bytes replaced, so one odd label costs nothing but its own line.
    for (const QByteArray &bytes : output.split('\n')) {
        const QString line = QString::fromUtf8(bytes);
        const QList<QStringView> columns = splitColumns(line);
        if (columns.size() != 3 || columns[2] == u"Label") {
            continue;
        }
        // No process runs under an id below 1.
        std::optional<qint32> pid = parseInt32(columns[0]);
        if (pid && *pid < 1) {
            pid.reset();
        }
        statuses.insert(columns[2].toString(), LaunchctlJobStatus{pid, parseInt32(columns[1])});
    }
    return statuses;
}

} // namespace tovrel::LaunchctlListParser
