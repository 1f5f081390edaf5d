/*
 * Wraps the agent's optional fields as variants, so that QML can tell an absent value from a real
 * one such as 0.
 */
#include "ViewModels/Gadgets/LaunchAgentGadget.h"

#include "ViewModels/OptionalVariant.h"

namespace tovrel {

QVariant LaunchAgentGadget::programPath() const
{
    return optionalVariant(m_record.programPath);
}

QVariant LaunchAgentGadget::loadedPID() const
{
    return optionalVariant(m_record.loadedPID);
}

QVariant LaunchAgentGadget::lastExitStatus() const
{
    return optionalVariant(m_record.lastExitStatus);
}

} // namespace tovrel
