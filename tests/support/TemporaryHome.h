#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace tovrel::test {

// A temporary folder standing in for the user's home; everything a test writes stays inside it.
// The folder is resolved through symbolic links so paths compare equal to what the services report.
class TemporaryHome
{
public:
    TemporaryHome();
    ~TemporaryHome();
    TemporaryHome(const TemporaryHome &) = delete;
    TemporaryHome &operator=(const TemporaryHome &) = delete;

    QString path() const { return m_path; }
    // Removes the folder and everything in it now; a child process that exits without unwinding calls
    // this for the copy it made.
    void remove() const;
    QString filePath(const QString &relative) const;

    // Creates the parent folders and a file of the given size filled with the given byte.
    QString writeFile(const QString &relative, qint64 size = 0, char fill = 'x') const;
    QString makeFolder(const QString &relative) const;
    QString makeSymlink(const QString &relative, const QString &target) const;
    // Creates a file whose name is the given bytes, valid text or not, in an existing folder; with a date,
    // that is its access and modification date.
    void writeRawNamedFile(const QString &folder, const QByteArray &name, const QByteArray &contents,
                           const std::optional<QDateTime> &dated = std::nullopt) const;

private:
    QTemporaryDir m_directory;
    QString m_path;
};

} // namespace tovrel::test
