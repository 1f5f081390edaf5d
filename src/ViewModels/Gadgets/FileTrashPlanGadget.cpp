/*
 * Turns the plan's preview items into gadgets for QML, in the plan's order.
 */
#include "ViewModels/Gadgets/FileTrashPlanGadget.h"

#include "ViewModels/Gadgets/GadgetList.h"
#include "ViewModels/PlannedTrashPreviewItem.h"

namespace tovrel {

QVariantList FileTrashPlanGadget::items() const
{
    return gadgetList<PlannedTrashPreviewItemGadget>(m_record.items);
}

} // namespace tovrel
