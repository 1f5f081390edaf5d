#pragma once

#include "Platform/FileDescriptor.h"

#include <QByteArray>
#include <QString>

#include <fcntl.h>

namespace tovrel {

// An item named by a path of any length, as a folder descriptor and a path relative to it that the kernel
// accepts in one call. A path shorter than the kernel's limit is used as it is; a longer one is reached
// through folders opened in steps, each step following links as the kernel would when given the whole path.
class LongPath
{
public:
    explicit LongPath(QByteArray path);
    explicit LongPath(const QString &path);

    // False when a folder on the way could not be opened; errno tells why.
    bool isReachable() const { return m_reachable; }
    // AT_FDCWD when the path needed no step.
    int folder() const { return m_folder.isValid() ? m_folder.get() : AT_FDCWD; }
    const char *rest() const { return m_rest.constData(); }

private:
    FileDescriptor m_folder;
    QByteArray m_rest;
    bool m_reachable = true;
};

} // namespace tovrel
