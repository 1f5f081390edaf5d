#pragma once

#include "ViewModels/FileTrashPlan.h"

#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace tovrel {

// A reviewed removal plan as QML reads it: its id as text and its lines as PlannedTrashPreviewItemGadget
// values. The context stays inside; QML hands the whole value back to move it.
class FileTrashPlanGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QVariantList items READ items)

public:
    FileTrashPlanGadget() = default;
    explicit FileTrashPlanGadget(FileTrashPlan record) : m_record(std::move(record)) {}

    const FileTrashPlan &record() const { return m_record; }

    QString id() const { return m_record.id.toString(QUuid::WithoutBraces); }
    QVariantList items() const;

private:
    FileTrashPlan m_record;
};

} // namespace tovrel
