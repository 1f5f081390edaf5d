#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace tovrel {

enum class FileKind { file, directory, symlink, other };

// What the file system says about one item, read without following a symbolic link (unless the caller asks
// for it at the root) and without touching its access date.
struct FileEntry
{
    std::string nativePath; // the bytes the file system holds, absolute
    std::size_t nameOffset = 0;
    int depth = 0; // 0 for the root of a walk
    FileKind kind = FileKind::other;
    bool isHidden = false;  // the name begins with a dot
    bool isPackage = false; // a directory whose extension marks a bundle
    qint64 logicalSize = 0;
    std::optional<qint64> allocatedSize; // absent when the file system reports no blocks
    quint64 device = 0;
    quint64 inode = 0;
    quint64 linkCount = 0;
    qint64 accessTimeNs = 0; // nanoseconds since 1970-01-01 00:00:00 UTC
    qint64 modificationTimeNs = 0;
    qint64 statusChangeTimeNs = 0;
    std::optional<qint64> birthTimeNs;

    std::string_view nativeName() const { return std::string_view(nativePath).substr(nameOffset); }
    QString path() const;
    QString name() const;

    QDateTime accessDate() const;
    QDateTime modificationDate() const;
    QDateTime statusChangeDate() const;
    std::optional<QDateTime> birthDate() const;

    // A file system time as a local date, rounded down to the millisecond.
    static QDateTime dateFromNanoseconds(qint64 nanoseconds);
    // The same in UTC, which compares without asking the time zone and, unlike a date in a zone object,
    // takes no memory of its own: for the many dates a scan only compares.
    static QDateTime utcDateFromNanoseconds(qint64 nanoseconds);

    bool operator==(const FileEntry &) const = default;
};

} // namespace tovrel
