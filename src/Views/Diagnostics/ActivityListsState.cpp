/*
 * Keeps five lists in step with one view model and turns clicks on their rows into pending
 * prompts. Signals lead to the rebuild methods, each of which first asks follows(): unless the
 * object is complete and shown, the change is only noted, and rebuildAll() later makes up for it
 * in one pass. Samples and new findings keep the shown order while pointer, focus or a pending
 * prompt holds it; when a hold ends, releaseHeldOrders() rebuilds without it. Clicks come back
 * with a key that is looked up again at that moment, so one on a row that has gone does nothing.
 */
#include "Views/Diagnostics/ActivityListsState.h"

#include "ViewModels/Gadgets/LaunchAgentGadget.h"
#include "ViewModels/ShownOrder.h"
#include "Views/Desktop/FileManager.h"
#include "Views/Desktop/SystemSettingsLinks.h"
#include "Views/Diagnostics/ConfirmationPrompts.h"
#include "Views/Diagnostics/DiagnosticActionHandler.h"
#include "Views/PresenterBindings.h"

#include <QHash>
#include <QSet>
#include <QVariantMap>

#include <algorithm>

namespace tovrel {

namespace {

// Returns a pointer into `rows`, or null when no row has the key. The pointer is good only while
// that list lives unchanged, so callers pass the models' own lists and use the result at once.
template <typename Row, typename Key>
const Row *rowWithKey(const QList<Row> &rows, Key key, Key (Row::*keyOf)() const)
{
    const auto found =
        std::find_if(rows.begin(), rows.end(), [&](const Row &row) { return (row.*keyOf)() == key; });
    return found == rows.end() ? nullptr : &*found;
}

// The records of the tiles a board shows, in its order, with the sample's figures; a tile whose record
// left the sample goes.
template <typename Record>
QList<Record> inHeldPlaces(const QList<Record> &records, const QList<LeaderboardTile> &shown)
{
    QList<QString> keys;
    keys.reserve(shown.size());
    for (const LeaderboardTile &tile : shown) {
        keys.append(tile.key());
    }
    // The set makes the membership test below quick, while `keys` keeps the order that a set would
    // lose.
    const QSet<QString> held(keys.cbegin(), keys.cend());
    QList<Record> kept;
    for (const Record &record : records) {
        if (held.contains(LeaderboardTile::keyOf(record))) {
            kept.append(record);
        }
    }
    // Filtering left the records in the sample's order, so they are put back into the board's.
    // With tiles C, A shown and a sample of A, B, C, B is dropped above and A, C are then arranged
    // by the keys C, A.
    return inShownOrder(std::move(kept), keys,
                        [](const Record &record) { return LeaderboardTile::keyOf(record); });
}

QVariantMap column(const char *title, const QString &option, const char *alignment, int width)
{
    return {{QStringLiteral("title"), QString::fromUtf8(title)},
            {QStringLiteral("option"), option},
            {QStringLiteral("alignment"), QString::fromLatin1(alignment)},
            {QStringLiteral("width"), width}};
}

} // namespace

// Each list gets the function that reads a row's identity, by which a row is known again from one
// update to the next. Processes go by PID, the others by a text key.
ActivityListsState::ActivityListsState(QObject *parent)
    : QObject(parent), m_cpuTiles([](const LeaderboardTile &tile) { return tile.key(); }, this),
      m_ramTiles([](const LeaderboardTile &tile) { return tile.key(); }, this),
      m_findings([](const FindingCard &card) { return card.key(); }, this),
      m_processRows([](const ProcessTableRow &row) { return row.pid(); }, this),
      m_agentRows([](const LaunchAgentRow &row) { return row.key(); }, this)
{}

void ActivityListsState::setViewModel(DiagnosticsViewModel *viewModel)
{
    // When repoint() returns false, nothing is connected, rebuilt or announced.
    if (!repoint(this, m_viewModel, viewModel)) {
        return;
    }
    if (viewModel) {
        // The holds are asked when the sample arrives, not when the connection is made, so each
        // sample is placed by the pointer, focus and prompts of that moment.
        connect(viewModel, &DiagnosticsViewModel::snapshotChanged, this, [this] {
            rebuildBoards(holdsBoardOrder());
            rebuildProcessRows(holdsTableOrder());
        });
        // These signals tell of a prompt being set as well as cleared. While one is pending,
        // releaseHeldOrders() rebuilds nothing; once none is, the lists that neither pointer nor
        // focus holds take the latest order.
        for (const auto answered : {&DiagnosticsViewModel::pendingQuitPromptChanged,
                                    &DiagnosticsViewModel::pendingQuitGroupPromptChanged,
                                    &DiagnosticsViewModel::pendingTrashAgentChanged}) {
            connect(viewModel, answered, this, &ActivityListsState::releaseHeldOrders);
        }
        // Another kind of tile: nothing shown is kept.
        connect(viewModel, &DiagnosticsViewModel::groupRAMLeaderboardByAppChanged, this,
                [this] { rebuildBoards(); });
        connect(viewModel, &DiagnosticsViewModel::diagnosticCardsChanged, this,
                [this] { rebuildFindings(holdsFindingsOrder()); });
        for (const auto changed :
             {&DiagnosticsViewModel::processSearchTextChanged, &DiagnosticsViewModel::processSortChanged,
              &DiagnosticsViewModel::processSortAscendingChanged}) {
            connect(viewModel, changed, this, [this] { rebuildProcessRows(); });
        }
        connect(viewModel, &DiagnosticsViewModel::processSortChanged, this, &ActivityListsState::sortChanged);
        connect(viewModel, &DiagnosticsViewModel::processSortAscendingChanged, this,
                &ActivityListsState::sortChanged);
        connect(viewModel, &DiagnosticsViewModel::detailTabChanged, this,
                &ActivityListsState::detailTabChanged);
        connect(viewModel, &DiagnosticsViewModel::launchAgentsChanged, this,
                &ActivityListsState::rebuildAgentRows);
        connect(viewModel, &DiagnosticsViewModel::agentsBeingRemovedChanged, this,
                &ActivityListsState::rebuildAgentRows);
    }
    // The lists are rebuilt before the signals go out, so a handler finds rows that belong to the
    // new view model, or empty lists for null. The sort and tab signals are needed too, since
    // those properties are read straight from the view model.
    rebuildAll();
    emit viewModelChanged();
    emit sortChanged();
    emit detailTabChanged();
}

void ActivityListsState::setAppState(AppState *appState)
{
    m_appState = appState;
    emit appStateChanged();
}

bool ActivityListsState::showsAgents() const
{
    return m_viewModel && m_viewModel->detailTab() == DiagnosticsDetailTab::launchAgents;
}

void ActivityListsState::setShown(bool isShown)
{
    if (isShown == m_isShown) {
        return;
    }
    // Set before the holds are dropped below: a rebuild they set off then stops in follows() and
    // is only noted as missed, instead of filling lists that have just been hidden. The next
    // showing makes up for it.
    m_isShown = isShown;
    if (!isShown) {
        setTableHovered(false);
        setTableFocused(false);
        setBoardsFocused(false);
        setFindingsFocused(false);
    } else if (m_hasMissedChanges) {
        // Happens before isShownChanged, so whoever reacts to the signal sees current rows. No
        // order is kept from before the hiding.
        rebuildAll();
    }
    emit isShownChanged();
}

void ActivityListsState::componentComplete()
{
    // Only classBegin() clears this flag, and the QML engine is what calls it; an instance made in
    // C++ counts as complete from the start. If the object is still hidden here, rebuildAll()
    // leaves the missed change noted for setShown().
    m_isComplete = true;
    if (m_hasMissedChanges) {
        rebuildAll();
    }
}

bool ActivityListsState::follows()
{
    if (m_isComplete && m_isShown) {
        return true;
    }
    // One flag serves all five lists. It does not say which of them missed something, so catching
    // up means rebuilding them all.
    m_hasMissedChanges = true;
    return false;
}

void ActivityListsState::rebuildAll()
{
    if (!follows()) {
        return;
    }
    // Cleared here and nowhere else, because a rebuild of one list does not make up for what the
    // others missed. It has to follow the follows() check, which sets the flag when it fails.
    m_hasMissedChanges = false;
    rebuildBoards();
    rebuildFindings();
    rebuildProcessRows();
    rebuildAgentRows();
}

void ActivityListsState::setHolding(bool &flag, bool value, void (ActivityListsState::*changed)())
{
    if (value == flag) {
        return;
    }
    // The flag has to change before releaseHeldOrders(), which reads it through the holds methods.
    // The same path runs when a hold begins: the list now held is skipped, and those not held are
    // simply rebuilt.
    flag = value;
    releaseHeldOrders();
    emit(this->*changed)();
}

void ActivityListsState::setTableHovered(bool isHovered)
{
    setHolding(m_isTableHovered, isHovered, &ActivityListsState::isTableHoveredChanged);
}

void ActivityListsState::setTableFocused(bool isFocused)
{
    setHolding(m_isTableFocused, isFocused, &ActivityListsState::isTableFocusedChanged);
}

void ActivityListsState::setBoardsFocused(bool isFocused)
{
    setHolding(m_areBoardsFocused, isFocused, &ActivityListsState::areBoardsFocusedChanged);
}

void ActivityListsState::setFindingsFocused(bool isFocused)
{
    setHolding(m_areFindingsFocused, isFocused, &ActivityListsState::areFindingsFocusedChanged);
}

bool ActivityListsState::isPromptPending() const
{
    // A pending value counts only if it can be read as a prompt, by the same functions that serve
    // the confirmations. A malformed value therefore holds no order.
    return m_viewModel && (quitProcessPrompt(m_viewModel->pendingQuitPrompt()) ||
                           quitGroupPrompt(m_viewModel->pendingQuitGroupPrompt()) ||
                           trashAgentPrompt(m_viewModel->pendingTrashAgent()));
}

bool ActivityListsState::holdsTableOrder() const
{
    return m_isTableHovered || m_isTableFocused || isPromptPending();
}

bool ActivityListsState::holdsBoardOrder() const
{
    return m_areBoardsFocused || isPromptPending();
}

bool ActivityListsState::holdsFindingsOrder() const
{
    return m_areFindingsFocused || isPromptPending();
}

// Each list is asked separately, since holds overlap. If the pointer leaves the table while a
// prompt is pending, nothing is rebuilt; when the prompt is answered, this runs again and the
// table takes its new order, unless the focus is on it.
void ActivityListsState::releaseHeldOrders()
{
    if (!holdsFindingsOrder()) {
        rebuildFindings();
    }
    if (!holdsBoardOrder()) {
        rebuildBoards();
    }
    if (!holdsTableOrder()) {
        rebuildProcessRows();
    }
}

QVariantList ActivityListsState::columns()
{
    // Each option is the raw value that sortedColumn() returns for that sort, which lets a title
    // be matched with the column being sorted.
    return {column("Process & Role", rawValue(ProcessSortOption::name), "leading", 0),
            column("PID", rawValue(ProcessSortOption::pid), "trailing", 66),
            column("CPU %", rawValue(ProcessSortOption::cpu), "trailing", 78),
            column("RAM", rawValue(ProcessSortOption::memory), "trailing", 92),
            column("Status", rawValue(ProcessSortOption::state), "center", 108),
            column("Actions", QString(), "trailing", 126)};
}

QStringList ActivityListsState::sortMenuEntries()
{
    QStringList entries;
    for (const ProcessSortOption option : allCases<ProcessSortOption>()) {
        entries << QStringLiteral("Sort: ") + rawValue(option);
    }
    return entries;
}

int ActivityListsState::sortMenuIndex() const
{
    // Searches the same allCases() sequence that sortMenuEntries() is built from, so the index
    // fits the menu. Without a view model the entry for CPU is given.
    const auto options = allCases<ProcessSortOption>();
    const ProcessSortOption sort = m_viewModel ? m_viewModel->processSort() : ProcessSortOption::cpu;
    return static_cast<int>(std::find(options.begin(), options.end(), sort) - options.begin());
}

QString ActivityListsState::sortedColumn() const
{
    return m_viewModel ? rawValue(m_viewModel->processSort()) : QString();
}

QString ActivityListsState::chevronSymbol() const
{
    return m_viewModel && m_viewModel->processSortAscending() ? QStringLiteral("chevron.up")
                                                              : QStringLiteral("chevron.down");
}

QString ActivityListsState::directionSymbol() const
{
    return m_viewModel && m_viewModel->processSortAscending() ? QStringLiteral("arrow.up")
                                                              : QStringLiteral("arrow.down");
}

QString ActivityListsState::directionName() const
{
    return m_viewModel && m_viewModel->processSortAscending() ? QStringLiteral("Ascending")
                                                              : QStringLiteral("Descending");
}

void ActivityListsState::chooseSortMenuEntry(int index)
{
    const auto options = allCases<ProcessSortOption>();
    // The sign is tested before the cast, since -1, as for a menu with no choice, would become a
    // huge unsigned number.
    if (m_viewModel && index >= 0 && static_cast<std::size_t>(index) < options.size()) {
        m_viewModel->setProcessSort(options[static_cast<std::size_t>(index)]);
    }
}

void ActivityListsState::quitTile(bool isRAMBoard, const QString &key)
{
    // Both branches refer to the models' own lists, so the pointer does not lead into a temporary
    // copy. The key may belong to a tile that a sample has removed since it was drawn; the result
    // is then null.
    const LeaderboardTile *tile =
        rowWithKey(isRAMBoard ? ramTiles() : cpuTiles(), key, &LeaderboardTile::key);
    if (!tile || !tile->canQuit() || !m_viewModel) {
        return;
    }
    // Groups and single processes have separate pending properties because their prompts carry
    // different fields: one list of PIDs against one PID.
    if (tile->isGroup()) {
        m_viewModel->setPendingQuitGroupPrompt(tile->quitPrompt());
    } else {
        m_viewModel->setPendingQuitPrompt(tile->quitPrompt());
    }
}

void ActivityListsState::quitProcess(qint32 pid, bool force)
{
    const ProcessTableRow *row = rowWithKey(processRows(), pid, &ProcessTableRow::pid);
    if (row && row->canQuit() && m_viewModel) {
        m_viewModel->setPendingQuitPrompt(row->quitPrompt(force));
    }
}

void ActivityListsState::removeAgent(const QString &key)
{
    const LaunchAgentRow *row = rowWithKey(agentRows(), key, &LaunchAgentRow::key);
    if (row && row->canRemove() && !row->isRemoving() && m_viewModel) {
        // The record is wrapped as a LaunchAgentGadget because trashAgentPrompt() accepts that
        // type only.
        m_viewModel->setPendingTrashAgent(QVariant::fromValue(LaunchAgentGadget(row->record())));
    }
}

void ActivityListsState::openLoginItems()
{
    SystemSettingsLinks::shared().openLoginItems();
}

void ActivityListsState::handleFix(const QString &cardKey, int index, const QString &title)
{
    if (!m_viewModel) {
        return;
    }
    // Looks in the view model's current cards, not in findings(): a held finding may still be on
    // screen after the analysis has dropped it, and its fix must then do nothing.
    const QList<DiagnosticCardGadget> &cards = m_viewModel->diagnosticCardRows();
    const auto card = std::find_if(cards.begin(), cards.end(), [&cardKey](const DiagnosticCardGadget &row) {
        return row.id() == cardKey;
    });
    // The index alone is not enough, because a new analysis can put another action in the same
    // place. If button 1 was drawn with one title and action 1 now has a different one, the click
    // is ignored.
    if (card == cards.end() || index < 0 || index >= card->record().actions.size() ||
        card->record().actions[index].title != title) {
        return;
    }
    handleDiagnosticAction(card->record().actions[index], card->startTicksByPID(),
                           {*m_viewModel, m_appState, [this] { emit leaveRequested(); },
                            FileManager::shared(), SystemSettingsLinks::opener()});
}

void ActivityListsState::rebuildBoards(bool keepsOrder)
{
    if (!follows()) {
        return;
    }
    if (!m_viewModel) {
        m_cpuTiles.apply({});
        m_ramTiles.apply({});
        return;
    }
    const SystemTelemetrySnapshot &sample = m_viewModel->snapshot();
    const quint64 physical = sample.memory.physicalTotalBytes;
    const bool byApp = m_viewModel->groupRAMLeaderboardByApp();
    if (keepsOrder) {
        // Draws on the whole sample instead of the top lists, so a tile that has fallen out of the
        // top but is still in the sample keeps its place with fresh figures. Groups or processes
        // not on the board stay out, however high they rank.
        m_cpuTiles.apply(cpuLeaderboardTiles(inHeldPlaces(sample.processGroups, cpuTiles()), m_colors));
        m_ramTiles.apply(
            byApp ? ramGroupTiles(inHeldPlaces(sample.processGroups, ramTiles()), physical, m_colors)
                  : ramProcessTiles(inHeldPlaces(sample.processes, ramTiles()), physical, m_colors));
        return;
    }
    m_cpuTiles.apply(cpuLeaderboardTiles(m_viewModel->topCPUAppGroups(), m_colors));
    m_ramTiles.apply(byApp ? ramGroupTiles(m_viewModel->topRAMAppGroups(), physical, m_colors)
                           : ramProcessTiles(m_viewModel->topRAMProcesses(), physical, m_colors));
}

void ActivityListsState::rebuildFindings(bool keepsOrder)
{
    if (!follows()) {
        return;
    }
    QList<FindingCard> cards =
        m_viewModel ? findingCards(m_viewModel->diagnosticCards(), m_colors) : QList<FindingCard>();
    if (keepsOrder) {
        // A card the analysis no longer makes stays as it was: its fixes act only while the view
        // model's card still holds them.
        QHash<QString, FindingCard> latest;
        for (const FindingCard &card : std::as_const(cards)) {
            latest.insert(card.key(), card);
        }
        // The hash has its own copies, so the list can be emptied and refilled in shown order.
        // With B, A on screen and A, C newly made, the result is the old B, then the new A; C
        // waits until the hold ends.
        cards.clear();
        for (const FindingCard &shown : findings()) {
            const auto found = latest.constFind(shown.key());
            cards.append(found == latest.cend() ? shown : *found);
        }
    }
    m_findings.apply(cards);
}

void ActivityListsState::rebuildProcessRows(bool keepsOrder)
{
    if (!follows()) {
        return;
    }
    if (!m_viewModel) {
        m_processRows.apply({});
        return;
    }
    // Unlike the held boards, the table is not cut down to the rows it shows: every process that
    // passes the filter goes in, and a hold affects only the order. A process that has ended is
    // not brought back.
    QList<ProcessItem> processes = m_viewModel->filteredProcesses();
    if (keepsOrder) {
        QList<qint32> shown;
        shown.reserve(processRows().size());
        for (const ProcessTableRow &row : processRows()) {
            shown.append(row.pid());
        }
        processes =
            inShownOrder(std::move(processes), shown, [](const ProcessItem &process) { return process.pid; });
    }
    m_processRows.apply(processTableRows(processes, m_colors));
}

void ActivityListsState::rebuildAgentRows()
{
    // This table has no hold, so its rows take the view model's order each time. It is rebuilt
    // when a removal starts or ends as well, because a row also depends on agentsBeingRemoved().
    if (!follows()) {
        return;
    }
    m_agentRows.apply(m_viewModel ? launchAgentRows(m_viewModel->launchAgents(),
                                                    m_viewModel->agentsBeingRemoved(), m_colors)
                                  : QList<LaunchAgentRow>());
}

} // namespace tovrel
