/*
 * Builds the tiles of the CPU and RAM leaderboards. The board functions first scan their whole
 * list for the leader, derive one bar scale from it, then make a tile per record in the order
 * given, with texts, bar and colour already worked out. A tile keeps its record in a variant of
 * group or process, and its later answers, from the reveal path to the quit prompt, depend on
 * which of the two it holds.
 */
#include "Views/Diagnostics/LeaderboardTile.h"

#include "Models/ByteFormatting.h"
#include "Models/ShownName.h"
#include "Views/Diagnostics/ActivityFigures.h"
#include "Views/Diagnostics/ConfirmationPrompts.h"

#include <algorithm>

namespace tovrel {

namespace {

// The share of physical memory from which a RAM bar takes the brand colour.
constexpr double groupShareThreshold = 18;
constexpr double processShareThreshold = 12;

// Shared by both RAM boards: bytesOf reads the record's byte count, and the record type picks the
// tile constructor and with it the form of key and title. Bar length is measured against the
// leader's scale but colour against physical memory, so the longest bar need not be a coloured
// one.
template <typename Record, typename Bytes>
QList<LeaderboardTile> ramTiles(const QList<Record> &records, Bytes bytesOf, double threshold,
                                quint64 physicalBytes, const DSColors &colors)
{
    // Stays 0 for an empty list or when no record uses memory, and memoryScale is then called with
    // 0.
    quint64 leaderBytes = 0;
    for (const Record &record : records) {
        leaderBytes = std::max(leaderBytes, bytesOf(record));
    }
    const double scale = ActivityFigures::memoryScale(leaderBytes);
    QList<LeaderboardTile> tiles;
    for (const Record &record : records) {
        const quint64 bytes = bytesOf(record);
        const double share = ActivityFigures::memoryShare(bytes, physicalBytes);
        tiles.append(LeaderboardTile(record, {ByteFormatting::memory(bytes), ActivityFigures::share(share),
                                              ActivityFigures::barFraction(static_cast<double>(bytes), scale),
                                              ActivityFigures::boardMemoryColor(share, threshold, colors)}));
    }
    return tiles;
}

} // namespace

// The record is moved in the body, not in the initialiser list: m_record is declared before m_key
// and m_title, so it would be initialised first and they would read a group already moved from.
LeaderboardTile::LeaderboardTile(ProcessGroupItem group, Figures figures)
    : m_key(keyOf(group)), m_title(ShownName::name(group.name)), m_figures(std::move(figures))
{
    m_record = std::move(group);
}

LeaderboardTile::LeaderboardTile(ProcessItem process, Figures figures)
    : m_key(keyOf(process)), m_title(ShownName::name(process.name) + QStringLiteral(" (") +
                                     QString::number(process.pid) + QLatin1Char(')')),
      m_figures(std::move(figures))
{
    m_record = std::move(process);
}

// Rests on the PID alone, so PID 512 gives "pid 512" in every sample and the tile keeps its
// identity while its figures change.
QString LeaderboardTile::keyOf(const ProcessItem &process)
{
    return QStringLiteral("pid ") + QString::number(process.pid);
}

QString LeaderboardTile::revealPath() const
{
    // get_if gives null when the tile holds a process, which leaves std::get the only other
    // alternative. A default-made tile holds an empty group, so it takes the first branch.
    if (const auto *group = std::get_if<ProcessGroupItem>(&m_record)) {
        return group->revealURL;
    }
    return std::get<ProcessItem>(m_record).revealURL();
}

QString LeaderboardTile::subtitle() const
{
    // The generic lambda compiles for both alternatives, so a type added to the variant needs a
    // plainEnglishRole too.
    return std::visit([](const auto &record) { return record.plainEnglishRole; }, m_record);
}

QString LeaderboardTile::pillText() const
{
    const auto *group = std::get_if<ProcessGroupItem>(&m_record);
    return ActivityFigures::processCountPill(group ? group->processCount : 1);
}

bool LeaderboardTile::canQuit() const
{
    if (const auto *group = std::get_if<ProcessGroupItem>(&m_record)) {
        return group->canUserQuit;
    }
    return std::get<ProcessItem>(m_record).canUserQuit();
}

QVariant LeaderboardTile::quitPrompt() const
{
    if (const auto *group = std::get_if<ProcessGroupItem>(&m_record)) {
        // Start ticks travel with the PIDs because a PID can be reused: together they tell the
        // process shown from a later one of the same number. The name is the record's own, not the
        // ShownName form in the title.
        return pendingValue(QuitGroupPrompt{group->pids, group->name, false, group->pidStartTicks});
    }
    const auto &process = std::get<ProcessItem>(m_record);
    return pendingValue(QuitProcessPrompt{process.pid, process.name, false, process.startTicks});
}

QList<LeaderboardTile> cpuLeaderboardTiles(const QList<ProcessGroupItem> &groups, const DSColors &colors)
{
    // Starting from 0 with a strict comparison, an empty list or one without a positive share
    // passes 0 to cpuScale.
    double leaderPercent = 0;
    for (const ProcessGroupItem &group : groups) {
        if (group.totalCPUPercent > leaderPercent) {
            leaderPercent = group.totalCPUPercent;
        }
    }
    const double scale = ActivityFigures::cpuScale(leaderPercent);
    QList<LeaderboardTile> tiles;
    for (const ProcessGroupItem &group : groups) {
        tiles.append(LeaderboardTile(group, {ActivityFigures::percent(group.totalCPUPercent), QString(),
                                             ActivityFigures::barFraction(group.totalCPUPercent, scale),
                                             ActivityFigures::boardCPUColor(group.totalCPUPercent, colors)}));
    }
    return tiles;
}

QList<LeaderboardTile> ramGroupTiles(const QList<ProcessGroupItem> &groups, quint64 physicalBytes,
                                     const DSColors &colors)
{
    return ramTiles(
        groups, [](const ProcessGroupItem &group) { return group.totalMemoryBytes; }, groupShareThreshold,
        physicalBytes, colors);
}

QList<LeaderboardTile> ramProcessTiles(const QList<ProcessItem> &processes, quint64 physicalBytes,
                                       const DSColors &colors)
{
    return ramTiles(
        processes, [](const ProcessItem &process) { return process.memoryBytes; }, processShareThreshold,
        physicalBytes, colors);
}

} // namespace tovrel
