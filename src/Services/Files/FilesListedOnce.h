#pragma once

#include <QSet>
#include <QtGlobal>

#include <utility>

namespace tovrel {

// A scan of the user folders lists a file once, by its identity: of the paths that reach it (scan folders
// that overlap, one reached through a link, hard links), the first in walk order that the scan would list
// is the one listed.
class FilesListedOnce
{
public:
    // True the first time it is asked about the file with this device and inode.
    bool isFirst(quint64 device, quint64 inode)
    {
        const qsizetype before = m_listed.size();
        m_listed.insert({device, inode});
        return m_listed.size() != before;
    }

private:
    QSet<std::pair<quint64, quint64>> m_listed;
};

} // namespace tovrel
