#pragma once

#include "Models/TrashedItem.h"

#include <QMetaType>
#include <QString>

namespace tovrel {

// An item moved to the Trash as QML carries it to put back.
class TrashedItemGadget
{
    Q_GADGET
    Q_PROPERTY(QString originalURL READ originalURL)
    Q_PROPERTY(QString trashURL READ trashURL)

public:
    TrashedItemGadget() = default;
    explicit TrashedItemGadget(TrashedItem record) : m_record(std::move(record)) {}

    const TrashedItem &record() const { return m_record; }

    QString originalURL() const { return m_record.originalURL; }
    QString trashURL() const { return m_record.trashURL; }

private:
    TrashedItem m_record;
};

} // namespace tovrel
