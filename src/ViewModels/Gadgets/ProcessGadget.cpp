/*
 * Wraps the two bundle fields, which a process may lack, as variants for QML.
 */
#include "ViewModels/Gadgets/ProcessGadget.h"

#include "ViewModels/OptionalVariant.h"

namespace tovrel {

QVariant ProcessGadget::bundleIdentifier() const
{
    return optionalVariant(m_record.bundleIdentifier);
}

QVariant ProcessGadget::bundleURL() const
{
    return optionalVariant(m_record.bundleURL);
}

} // namespace tovrel
