/*
 * Builds the list of copies that QML sees for one duplicate group.
 */
#include "ViewModels/Gadgets/DuplicateFileGroupGadget.h"

#include "ViewModels/Gadgets/DuplicateFileCopyGadget.h"

namespace tovrel {

QVariantList DuplicateFileGroupGadget::copies() const
{
    QVariantList copies;
    copies.reserve(m_record.copies.size());
    for (const DuplicateFileCopy &copy : m_record.copies) {
        // gadgetList() doesn't fit here: it passes the record alone, and this gadget also needs
        // the group's id.
        copies.append(QVariant::fromValue(DuplicateFileCopyGadget(copy, m_record.id)));
    }
    return copies;
}

} // namespace tovrel
