/*
 * Makes the process table's rows from a sampled list, cutting it to the row limit before any row
 * is built. Each row copies its process and takes a CPU colour chosen at that time; texts, status
 * and quit prompt are derived from the copy when asked for.
 */
#include "Views/Diagnostics/ProcessTableRow.h"

#include "Models/ByteFormatting.h"
#include "Views/Diagnostics/ActivityFigures.h"
#include "Views/Diagnostics/ConfirmationPrompts.h"
#include "Views/Theme/BadgeTone.h"

namespace tovrel {

namespace {

// However many processes match, the table builds no more rows than this.
constexpr qsizetype shownRowLimit = 80;

} // namespace

ProcessTableRow::ProcessTableRow(ProcessItem process, QColor cpuColor)
    : m_record(std::move(process)), m_cpuColor(cpuColor)
{}

QString ProcessTableRow::cpuText() const
{
    return ActivityFigures::percent(m_record.cpuPercent);
}

QString ProcessTableRow::memoryText() const
{
    return ByteFormatting::memory(m_record.memoryBytes);
}

QString ProcessTableRow::statusText() const
{
    // The suspicion replaces the state description here and is also tested first in statusTone, so
    // "Not Responding" comes with the Critical tone.
    return m_record.isUnresponsiveSuspected ? QStringLiteral("Not Responding") : m_record.stateDescription();
}

int ProcessTableRow::statusTone() const
{
    if (m_record.isUnresponsiveSuspected) {
        return BadgeTone::Critical;
    }
    // Only the first character counts, so a state code with further letters after the U matches
    // too.
    if (m_record.stateCode.startsWith(QLatin1Char('U'))) {
        return BadgeTone::Advisory;
    }
    return plainStatus;
}

QVariant ProcessTableRow::quitPrompt(bool force) const
{
    // PID and start ticks both come from the row's copy, so the prompt names the process that was
    // shown even if its PID has been reused since.
    return pendingValue(QuitProcessPrompt{m_record.pid, m_record.name, force, m_record.startTicks});
}

QString ProcessTableRow::identity() const
{
    return name() + QStringLiteral(" (PID ") + QString::number(m_record.pid) + QLatin1Char(')');
}

QList<ProcessTableRow> processTableRows(const QList<ProcessItem> &processes, const DSColors &colors)
{
    QList<ProcessTableRow> rows;
    // first() must not be asked for more than the list holds, hence the smaller of the two counts.
    for (const ProcessItem &process : processes.first(std::min(processes.size(), shownRowLimit))) {
        rows.append(ProcessTableRow(process, ActivityFigures::processCPUColor(process.cpuPercent, colors)));
    }
    return rows;
}

} // namespace tovrel
