#pragma once

#include <QByteArray>
#include <QFile>
#include <QIODevice>

namespace tovrel::bench {

// The resident size of this process in KiB, from the kernel's status.
inline qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

} // namespace tovrel::bench
