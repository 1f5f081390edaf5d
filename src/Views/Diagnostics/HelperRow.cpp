/*
 * Builds the rows for the startup helpers, each with the wording of its two-tap remove button.
 * helperRows takes the helpers from startupHelpers and sets each row's state from the armed id and
 * the removing set.
 */
#include "Views/Diagnostics/HelperRow.h"

#include "Models/ShownName.h"
#include "Views/Diagnostics/StartupHelpers.h"
#include "Views/Diagnostics/TwoTapButton.h"

namespace tovrel {

// The name is taken from m_record because agent has already been moved from, so m_record must stay
// declared before m_name.
HelperRow::HelperRow(LaunchAgentItem agent, bool isArmed, bool isRemoving)
    : m_record(std::move(agent)), m_name(ShownName::name(friendlyName(m_record))), m_isArmed(isArmed),
      m_isRemoving(isRemoving)
{}

QString HelperRow::buttonText() const
{
    return TwoTapButton::text(m_isArmed, QStringLiteral("Remove"));
}

QString HelperRow::buttonAccessibleName() const
{
    return TwoTapButton::accessibleName(buttonText(), m_name);
}

QString HelperRow::tooltip() const
{
    return canRemove()
               ? QStringLiteral("Stops the helper and moves its startup file to the Trash")
               : QStringLiteral("Installed for everyone on this Mac. Remove it with its own uninstaller.");
}

QList<HelperRow> helperRows(const QList<LaunchAgentItem> &agents, const std::optional<QString> &armedId,
                            const QSet<QString> &removing)
{
    QList<HelperRow> rows;
    for (const LaunchAgentItem &helper : startupHelpers(agents)) {
        // An empty armedId equals no id, and a helper the user does not own is not shown as armed
        // even when its id matches.
        rows.append(
            HelperRow(helper, helper.isUserOwned && armedId == helper.id, removing.contains(helper.id)));
    }
    return rows;
}

} // namespace tovrel
