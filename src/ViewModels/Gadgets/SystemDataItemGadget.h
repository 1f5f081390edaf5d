/*
 * Presents one finding to QML as read-only properties, converting where QML needs another form:
 * the category becomes text and the optional date a variant. Everything else is a stored field,
 * and record() returns the original for C++.
 */
#pragma once

#include "Models/SystemDataItem.h"
#include "ViewModels/OptionalVariant.h"

#include <QMetaType>
#include <QVariant>

namespace tovrel {

// One System Data finding as a row: the category as its raw value, the date undefined when none.
class SystemDataItemGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString category READ category)
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(QString displayName READ displayName)
    Q_PROPERTY(qint64 sizeBytes READ sizeBytes)
    Q_PROPERTY(QVariant modifiedDate READ modifiedDate)
    Q_PROPERTY(bool isSelected READ isSelected)

public:
    SystemDataItemGadget() = default;
    // Takes the record by value and moves it in, so the gadget keeps its own copy whatever happens
    // to the source list.
    explicit SystemDataItemGadget(SystemDataItem record) : m_record(std::move(record)) {}

    const SystemDataItem &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString category() const { return rawValue(m_record.category); }
    QString url() const { return m_record.url; }
    QString displayName() const { return m_record.displayName; }
    qint64 sizeBytes() const { return m_record.sizeBytes; }
    QVariant modifiedDate() const { return optionalVariant(m_record.modifiedDate); }
    // Fixed at construction: ticking the row has to go through the view model, which then supplies
    // a new gadget.
    bool isSelected() const { return m_record.isSelected; }

private:
    SystemDataItem m_record;
};

} // namespace tovrel
