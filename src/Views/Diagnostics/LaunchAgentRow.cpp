/*
 * Turns launch-agent records into display rows, each holding its own copy of the record with a
 * scope colour and a removing flag fixed when the row is built. The symbol and tone are worked out
 * from that copy at each read, so a later change to an agent shows only after launchAgentRows
 * builds the rows again.
 */
#include "Views/Diagnostics/LaunchAgentRow.h"

#include "Views/Theme/BadgeTone.h"
#include "Views/Theme/SystemStyle.h"

namespace tovrel {

LaunchAgentRow::LaunchAgentRow(LaunchAgentItem agent, QColor scopeColor, bool isRemoving)
    : m_record(std::move(agent)), m_scopeColor(scopeColor), m_isRemoving(isRemoving)
{}

QString LaunchAgentRow::scopeSymbol() const
{
    return m_record.isUserOwned ? QStringLiteral("person.badge.clock") : QStringLiteral("building.2");
}

int LaunchAgentRow::statusTone() const
{
    // The loaded PID is tested first, so an agent that has one reads Accent even if its plist
    // disables it.
    if (m_record.loadedPID) {
        return BadgeTone::Accent;
    }
    return m_record.isDisabledInPlist ? BadgeTone::Neutral : BadgeTone::Advisory;
}

QList<LaunchAgentRow> launchAgentRows(const QList<LaunchAgentItem> &agents, const QSet<QString> &removing,
                                      const DSColors &colors)
{
    QList<LaunchAgentRow> rows;
    for (const LaunchAgentItem &agent : agents) {
        rows.append(LaunchAgentRow(agent,
                                   agent.isUserOwned ? colors.brandPrimary : SystemStyle::secondaryLabel(),
                                   removing.contains(agent.id)));
    }
    return rows;
}

} // namespace tovrel
