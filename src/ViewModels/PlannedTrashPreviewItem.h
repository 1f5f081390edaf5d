#pragma once

#include "Models/FileIdentity.h"

#include <QMetaType>
#include <QString>
#include <QUuid>

#include <optional>

namespace tovrel {

// One line of the removal confirmation panel. The panel hands back the lines the user unticked by
// their `path`, which is the location text of the planned item, unchanged.
struct PlannedTrashPreviewItem
{
    QUuid id{}; // new for every line
    QString displayName{};
    QString path{};
    qint64 sizeBytes = 0;
    QString category{};                     // the label shown for the line
    std::optional<FileIdentity> identity{}; // the file offered, where the scan recorded it

    bool operator==(const PlannedTrashPreviewItem &) const = default;
};

// One line as a row of the confirmation panel's list.
class PlannedTrashPreviewItemGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString displayName READ displayName)
    Q_PROPERTY(QString path READ path)
    Q_PROPERTY(qint64 sizeBytes READ sizeBytes)
    Q_PROPERTY(QString category READ category)

public:
    PlannedTrashPreviewItemGadget() = default;
    explicit PlannedTrashPreviewItemGadget(PlannedTrashPreviewItem record) : m_record(std::move(record)) {}

    const PlannedTrashPreviewItem &record() const { return m_record; }

    QString id() const { return m_record.id.toString(QUuid::WithoutBraces); }
    QString displayName() const { return m_record.displayName; }
    QString path() const { return m_record.path; }
    qint64 sizeBytes() const { return m_record.sizeBytes; }
    QString category() const { return m_record.category; }

private:
    PlannedTrashPreviewItem m_record;
};

} // namespace tovrel
