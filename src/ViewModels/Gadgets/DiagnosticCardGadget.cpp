/*
 * Builds the row of a finding, wrapping its actions for QML once, with the same process starts
 * that the row keeps.
 */
#include "ViewModels/Gadgets/DiagnosticCardGadget.h"

#include "ViewModels/Gadgets/DiagnosticActionGadget.h"

namespace tovrel {

DiagnosticCardGadget::DiagnosticCardGadget(DiagnosticCard record,
                                           const QHash<qint32, quint64> &startTicksByPID)
    : m_record(std::move(record)), m_startTicksByPID(startTicksByPID)
{
    // The parameter has been moved from by now, so the loop reads the member.
    for (const DiagnosticAction &action : std::as_const(m_record.actions)) {
        m_actions.append(QVariant::fromValue(DiagnosticActionGadget(action, startTicksByPID)));
    }
}

} // namespace tovrel
