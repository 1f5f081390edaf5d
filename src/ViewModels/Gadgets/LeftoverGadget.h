/*
 * Shows one leftover record to QML as read-only properties, with its category turned into text,
 * and gives C++ the unchanged record back.
 */
#pragma once

#include "Models/LeftoverItem.h"

#include <QMetaType>

namespace tovrel {

// One leftover of the selected application, its category as the raw value (the title).
class LeftoverGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString category READ category)
    Q_PROPERTY(QString url READ url)
    Q_PROPERTY(QString displayName READ displayName)
    Q_PROPERTY(qint64 sizeBytes READ sizeBytes)
    Q_PROPERTY(bool isSelected READ isSelected)

public:
    LeftoverGadget() = default;
    // Explicit, so a record never turns into a gadget unnoticed; gadgetList() names the type when
    // it converts.
    explicit LeftoverGadget(LeftoverItem record) : m_record(std::move(record)) {}

    const LeftoverItem &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString category() const { return rawValue(m_record.category); }
    QString url() const { return m_record.url; }
    QString displayName() const { return m_record.displayName; }
    qint64 sizeBytes() const { return m_record.sizeBytes; }
    // The state when the gadget was made: a later change of selection needs a new gadget to show.
    bool isSelected() const { return m_record.isSelected; }

private:
    LeftoverItem m_record;
};

} // namespace tovrel
