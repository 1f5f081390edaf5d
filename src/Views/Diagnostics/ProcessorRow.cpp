/*
 * Picks the busiest application groups and turns them into rows with a bar and a two-tap quit
 * button. processorRows sorts the groups, optionally puts them back in the order already shown,
 * cuts the list, and only then works out the bar scale and each button's state. Sorting, bar and
 * figure all use the same whole percentage, so they change together.
 */
#include "Views/Diagnostics/ProcessorRow.h"

#include "ViewModels/ShownOrder.h"
#include "Views/Diagnostics/SpeedTexts.h"
#include "Views/Diagnostics/TwoTapButton.h"

#include <QSet>

#include <algorithm>

namespace tovrel {

namespace {

constexpr qsizetype shownGroups = 3;

bool hasUnresponsiveMember(const ProcessGroupItem &group, const QSet<qint32> &unresponsive)
{
    // A group without PIDs gives false and so keeps the plain quit.
    return std::any_of(group.pids.cbegin(), group.pids.cend(),
                       [&unresponsive](qint32 pid) { return unresponsive.contains(pid); });
}

// The groups by the share their figures show; groups whose figures tie keep the order they were shown in,
// so two rows of about the same share do not swap places at every sample.
QList<ProcessGroupItem> byShownShare(QList<ProcessGroupItem> groups, const QStringList &shownBefore)
{
    // A group that was not shown before ranks behind all that were: with three earlier ids its
    // rank is 3, theirs are 0 to 2.
    const auto rankBefore = [&shownBefore](const ProcessGroupItem &group) {
        const qsizetype rank = shownBefore.indexOf(group.id);
        return rank < 0 ? shownBefore.size() : rank;
    };
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const ProcessGroupItem &left, const ProcessGroupItem &right) {
                         // Comparing rounded shares makes near-equal groups tie: 12.4 and 11.6
                         // both count as 12, and the earlier order decides. Groups that tie in
                         // rank as well, such as two new ones, keep their input order because the
                         // sort is stable.
                         const qint64 leftShare = SpeedTexts::wholePercent(left.totalCPUPercent);
                         const qint64 rightShare = SpeedTexts::wholePercent(right.totalCPUPercent);
                         if (leftShare != rightShare) {
                             return leftShare > rightShare;
                         }
                         return rankBefore(left) < rankBefore(right);
                     });
    return groups;
}

} // namespace

ProcessorRow::ProcessorRow(ProcessGroupItem group, double scale, bool isForce, bool isArmed)
    : m_record(std::move(group)), m_scale(scale), m_isForce(isForce), m_isArmed(isArmed)
{}

QString ProcessorRow::percentText() const
{
    return QString::number(SpeedTexts::wholePercent(m_record.totalCPUPercent)) + QLatin1Char('%');
}

double ProcessorRow::barFraction() const
{
    return static_cast<double>(SpeedTexts::wholePercent(m_record.totalCPUPercent)) / m_scale;
}

QString ProcessorRow::buttonText() const
{
    return TwoTapButton::text(m_isArmed, m_isForce ? QStringLiteral("Force quit") : QStringLiteral("Quit"));
}

QString ProcessorRow::buttonAccessibleName() const
{
    return TwoTapButton::accessibleName(buttonText(), name());
}

QString ProcessorRow::buttonTooltip() const
{
    return m_isForce ? QStringLiteral("This app is not responding. Force quitting loses unsaved work.")
                     : QStringLiteral("Save your work in ") + name() + QStringLiteral(" first");
}

QList<ProcessorRow> processorRows(const QList<ProcessGroupItem> &groupsByProcessorUse,
                                  const QList<ProcessItem> &processes, const std::optional<ArmedQuit> &armed,
                                  const QStringList &shownBefore, bool holdsOrder)
{
    QList<ProcessGroupItem> groups = byShownShare(groupsByProcessorUse, shownBefore);
    if (holdsOrder) {
        groups = inShownOrder(std::move(groups), shownBefore,
                              [](const ProcessGroupItem &group) { return group.id; });
    }
    // The cut has to follow the ordering, or a held group that has dropped below third place would
    // lose its row. The minimum keeps resize from adding empty groups to a shorter list.
    groups.resize(std::min(groups.size(), shownGroups));
    QSet<qint32> unresponsive;
    for (const ProcessItem &process : processes) {
        if (process.isUnresponsiveSuspected) {
            unresponsive.insert(process.pid);
        }
    }
    // Taken from the rows left after the cut, so the longest bar never passes full. If the leader
    // reads 250, a group at 50 fills 0.2 of its bar; if the leader reads 40, the scale stays 100
    // and it fills 0.4.
    qint64 largestShare = 100;
    for (const ProcessGroupItem &group : groups) {
        largestShare = std::max(largestShare, SpeedTexts::wholePercent(group.totalCPUPercent));
    }
    const auto scale = static_cast<double>(largestShare);
    QList<ProcessorRow> rows;
    for (const ProcessGroupItem &group : groups) {
        const bool force = hasUnresponsiveMember(group, unresponsive);
        // The arming is checked afresh for each set of rows. If "Quit" was tapped and a member is
        // then suspected unresponsive, force becomes true, no longer equals the armed value, and
        // the button reads "Force quit" unarmed, so a new first tap is needed.
        const bool isArmed = group.canUserQuit && armed && armed->id == group.id && armed->force == force;
        rows.append(ProcessorRow(group, scale, force, isArmed));
    }
    return rows;
}

} // namespace tovrel
