/*
 * Turns an entry's raw path bytes and nanosecond counts into Qt strings and dates on request, with
 * local and UTC dates rounded by the same helper.
 */
#include "Platform/FileEntry.h"

namespace tovrel {

namespace {

// Rounded towards the past so that a date never lies after the moment the file system recorded.
qint64 millisecondsOf(qint64 nanoseconds)
{
    qint64 milliseconds = nanoseconds / 1000000;
    // Division truncates towards zero, so a time before 1970 with a remainder needs one step down:
    // -1 ns gives 0, then -1 ms, while -2000000 ns stays at -2.
    if (nanoseconds % 1000000 < 0) {
        --milliseconds;
    }
    return milliseconds;
}

} // namespace

QDateTime FileEntry::dateFromNanoseconds(qint64 nanoseconds)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsOf(nanoseconds));
}

QDateTime FileEntry::utcDateFromNanoseconds(qint64 nanoseconds)
{
    return QDateTime::fromMSecsSinceEpoch(millisecondsOf(nanoseconds), Qt::UTC);
}

QString FileEntry::path() const
{
    // Bytes that are not valid UTF-8 become replacement characters, so this text may not lead back
    // to the file.
    return QString::fromUtf8(nativePath.data(), qsizetype(nativePath.size()));
}

QString FileEntry::name() const
{
    const std::string_view view = nativeName();
    return QString::fromUtf8(view.data(), qsizetype(view.size()));
}

QDateTime FileEntry::accessDate() const
{
    return dateFromNanoseconds(accessTimeNs);
}

QDateTime FileEntry::modificationDate() const
{
    return dateFromNanoseconds(modificationTimeNs);
}

QDateTime FileEntry::statusChangeDate() const
{
    return dateFromNanoseconds(statusChangeTimeNs);
}

std::optional<QDateTime> FileEntry::birthDate() const
{
    if (!birthTimeNs) {
        return std::nullopt;
    }
    return dateFromNanoseconds(*birthTimeNs);
}

} // namespace tovrel
