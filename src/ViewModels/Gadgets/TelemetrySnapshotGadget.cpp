/*
 * Turns the sample's processes and groups into QML lists, in the sample's order; every call wraps
 * all records again, so avoid repeated reads.
 */
#include "ViewModels/Gadgets/TelemetrySnapshotGadget.h"

#include "ViewModels/Gadgets/GadgetList.h"
#include "ViewModels/Gadgets/ProcessGadget.h"
#include "ViewModels/Gadgets/ProcessGroupGadget.h"

namespace tovrel {

QVariantList TelemetrySnapshotGadget::processes() const
{
    return gadgetList<ProcessGadget>(m_record.processes);
}

QVariantList TelemetrySnapshotGadget::processGroups() const
{
    return gadgetList<ProcessGroupGadget>(m_record.processGroups);
}

} // namespace tovrel
