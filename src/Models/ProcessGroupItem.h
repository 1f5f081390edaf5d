#pragma once

#include <QList>
#include <QString>

namespace tovrel {

// The processes of one application or family under one name.
struct ProcessGroupItem
{
    QString id{}; // equal to name
    QString name{};
    QString plainEnglishRole{};
    qint64 processCount = 0;
    double totalCPUPercent = 0.0; // may exceed 100
    quint64 totalMemoryBytes = 0;
    qint32 primaryPID = 0;
    QList<qint32> pids{};           // the members the user may quit
    QList<quint64> pidStartTicks{}; // the start of each of pids, in the same order (ProcessItem::startTicks)
    QString revealURL{};
    bool canUserQuit = false;
    bool isSystemGroup = false;
};

} // namespace tovrel
