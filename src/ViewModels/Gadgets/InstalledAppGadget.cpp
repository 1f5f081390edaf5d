/*
 * Wraps the application's three optional fields as variants for QML, which spares the header the
 * include of OptionalVariant.h.
 */
#include "ViewModels/Gadgets/InstalledAppGadget.h"

#include "ViewModels/OptionalVariant.h"

namespace tovrel {

QVariant InstalledAppGadget::lastUsedDate() const
{
    return optionalVariant(m_record.lastUsedDate);
}

QVariant InstalledAppGadget::addedOrModifiedDate() const
{
    return optionalVariant(m_record.addedOrModifiedDate);
}

QVariant InstalledAppGadget::likelyTrialReason() const
{
    return optionalVariant(m_record.likelyTrialReason);
}

} // namespace tovrel
