#pragma once

#include "Models/DuplicateFileGroup.h"
#include "Models/StaleFileItem.h"
#include "Models/SystemDataItem.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace tovrel {

// The locations one removal moved to the Trash, and what they take with them from the file lists: a
// location counts as moved when it or one of its folders was moved. The root folder never counts.
class MovedLocations
{
public:
    explicit MovedLocations(const QStringList &locations);

    bool contains(const QString &location) const;

    // The lists without the moved items; the rest keep their order and selection.
    QList<StaleFileItem> remaining(QList<StaleFileItem> files) const;
    QList<SystemDataItem> remaining(QList<SystemDataItem> items) const;
    // The groups without the moved copies. A group whose suggested original went gets its first
    // remaining copy as the original, deselected; a group left with fewer than two copies goes.
    QList<DuplicateFileGroup> remaining(const QList<DuplicateFileGroup> &groups) const;

private:
    QSet<QString> m_paths; // standardized
};

} // namespace tovrel
