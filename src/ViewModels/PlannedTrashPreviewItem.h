#pragma once

#include <QString>
#include <QUuid>

namespace tovrel {

// One line of the removal confirmation panel. The panel hands back the lines the user kept by their
// paths, which a move turns back into file locations.
struct PlannedTrashPreviewItem
{
    QUuid id{}; // new for every line
    QString displayName{};
    QString path{};
    qint64 sizeBytes = 0;
    QString category{}; // the label shown for the line

    bool operator==(const PlannedTrashPreviewItem &) const = default;
};

} // namespace tovrel
