#pragma once

#include "ViewModels/SystemDataCategorySummary.h"

#include <QMetaType>
#include <QString>

namespace tovrel {

// One System Data category as a row of the Junk screen's switches: the category as its raw value, its
// one-sentence description, and its figures.
class SystemDataCategoryGadget
{
    Q_GADGET
    Q_PROPERTY(QString category READ category)
    Q_PROPERTY(QString description READ description)
    Q_PROPERTY(qint64 totalBytes READ totalBytes)
    Q_PROPERTY(qint64 itemCount READ itemCount)
    Q_PROPERTY(bool areAllSelected READ areAllSelected)

public:
    SystemDataCategoryGadget() = default;
    explicit SystemDataCategoryGadget(SystemDataCategorySummary record) : m_record(record) {}

    const SystemDataCategorySummary &record() const { return m_record; }

    QString category() const { return rawValue(m_record.category); }
    QString description() const { return tovrel::description(m_record.category); }
    qint64 totalBytes() const { return m_record.totalBytes; }
    qint64 itemCount() const { return m_record.itemCount; }
    bool areAllSelected() const { return m_record.areAllSelected; }

private:
    SystemDataCategorySummary m_record;
};

} // namespace tovrel
