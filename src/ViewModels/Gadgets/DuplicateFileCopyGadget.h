/*
 * Pairs the record of one copied file with its group's id and offers both to QML as read-only
 * properties. DuplicateFileGroupGadget::copies() builds these values anew on every read, so one
 * that QML already holds doesn't follow later changes.
 */
#pragma once

#include "Models/DuplicateFileCopy.h"
#include "ViewModels/OptionalVariant.h"

#include <QMetaType>
#include <QVariant>

namespace tovrel {

// One copy of a duplicate group, with the group's id that its selection toggle needs.
class DuplicateFileCopyGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString parentDirectoryName READ parentDirectoryName)
    Q_PROPERTY(qint64 sizeBytes READ sizeBytes)
    Q_PROPERTY(QVariant modifiedDate READ modifiedDate)
    Q_PROPERTY(bool isSuggestedOriginal READ isSuggestedOriginal)
    Q_PROPERTY(bool isSelected READ isSelected)
    Q_PROPERTY(QString groupID READ groupID)

public:
    DuplicateFileCopyGadget() = default;
    // Both arguments are taken by value and moved into place, so a caller that passes temporaries
    // avoids a second copy.
    DuplicateFileCopyGadget(DuplicateFileCopy record, QString groupID)
        : m_record(std::move(record)), m_groupID(std::move(groupID))
    {}

    const DuplicateFileCopy &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString url() const { return m_record.url; }
    QString name() const { return m_record.name; }
    QString parentDirectoryName() const { return m_record.parentDirectoryName; }
    qint64 sizeBytes() const { return m_record.sizeBytes; }
    // The date may be absent, so the property is a QVariant and QML must check for undefined
    // before formatting it.
    QVariant modifiedDate() const { return optionalVariant(m_record.modifiedDate); }
    bool isSuggestedOriginal() const { return m_record.isSuggestedOriginal; }
    bool isSelected() const { return m_record.isSelected; }
    QString groupID() const { return m_groupID; }

private:
    DuplicateFileCopy m_record;
    QString m_groupID;
};

} // namespace tovrel
