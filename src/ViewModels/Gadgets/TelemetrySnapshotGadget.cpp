#include "ViewModels/Gadgets/TelemetrySnapshotGadget.h"

#include "ViewModels/Gadgets/ProcessGadget.h"
#include "ViewModels/Gadgets/ProcessGroupGadget.h"

namespace tovrel {

QVariantList TelemetrySnapshotGadget::processes() const
{
    QVariantList values;
    values.reserve(m_record.processes.size());
    for (const ProcessItem &process : m_record.processes) {
        values.append(QVariant::fromValue(ProcessGadget(process)));
    }
    return values;
}

QVariantList TelemetrySnapshotGadget::processGroups() const
{
    QVariantList values;
    values.reserve(m_record.processGroups.size());
    for (const ProcessGroupItem &group : m_record.processGroups) {
        values.append(QVariant::fromValue(ProcessGroupGadget(group)));
    }
    return values;
}

} // namespace tovrel
