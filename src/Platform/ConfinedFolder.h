#pragma once

#include "Platform/FileDescriptor.h"
#include "Platform/FileEntry.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrel {

// A folder whose insides are read without ever leaving it, such as an application bundle: every path below
// it is resolved beneath it and no symbolic link is followed, the folder itself included, so a link anywhere
// on the way counts as missing. Relative paths separate components with "/"; ".." is refused. Nothing read
// changes an access date.
class ConfinedFolder
{
public:
    explicit ConfinedFolder(const QString &path);
    // The folder at `path`, or, when `path` is itself a symbolic link (an application entry linking to
    // a bundle kept elsewhere), the folder that link names, followed once. Links inside still count as
    // missing.
    static ConfinedFolder throughOwnLink(const QString &path);

    const QString &path() const { return m_path; }
    bool isOpen() const { return m_root.isValid(); }

    // A regular file opened for reading (see openRegularFile); invalid for anything else.
    FileDescriptor openRegularFile(const QString &relative) const;
    std::optional<FileEntry> entryAt(const QString &relative) const;
    // The decodable names of a folder inside, in listing order; none when it cannot be listed.
    std::optional<QStringList> names(const QString &relative) const;

    // `relative` opened beneath the folder `root` with `flags` (O_NOFOLLOW implied), through openat2 where
    // the kernel has it, else component by component. Invalid on failure, errno telling why (ELOOP for a
    // link, EXDEV for "..").
    static FileDescriptor openBeneath(int root, const QByteArray &relative, int flags);
    // The component-by-component way, for kernels without openat2.
    static FileDescriptor openStepwise(int root, const QByteArray &relative, int flags);

private:
    FileDescriptor open(const QString &relative, int flags) const;

    QString m_path;
    FileDescriptor m_root;
};

} // namespace tovrel
