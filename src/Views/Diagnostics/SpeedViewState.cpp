/*
 * Turns what the view model publishes into rows, memory segments and texts, and carries out the
 * two-tap actions on those rows. A published change goes through followViewModel(), which rebuilds
 * the lists and announces the texts, or, while the page is hidden, only notes what was missed for
 * setShown() to take in later. The armed ids are kept apart from the rows: each rebuild passes
 * them to the row builders and then drops one that no row shows as armed.
 */
#include "Views/Diagnostics/SpeedViewState.h"

#include "Views/Desktop/SystemSettingsLinks.h"
#include "Views/Diagnostics/SpeedTexts.h"
#include "Views/Diagnostics/StartupHelperRemoval.h"
#include "Views/PresenterBindings.h"

#include <algorithm>

namespace tovrel {

namespace {

// The pointer leads into the list itself, so it holds only until the rows are next rebuilt; null
// means that no row has the id.
template <typename Row> const Row *rowWithId(const QList<Row> &rows, const QString &id)
{
    const auto row =
        std::find_if(rows.cbegin(), rows.cend(), [&id](const Row &each) { return each.id() == id; });
    return row == rows.cend() ? nullptr : &*row;
}

template <typename Row> bool anyArmed(const QList<Row> &rows)
{
    return std::any_of(rows.cbegin(), rows.cend(), [](const Row &row) { return row.isArmed(); });
}

} // namespace

SpeedViewState::SpeedViewState(QObject *parent)
    : QObject(parent), m_busiest([](const ProcessorRow &row) { return row.id(); }, this),
      m_memorySegments([](const MemorySegmentRow &row) { return row.label(); }, this),
      m_helpers([](const HelperRow &row) { return row.id(); }, this)
{
    // Gives the memory list its segments from default metrics before any view model is set.
    rebuildMemory();
}

void SpeedViewState::setViewModel(DiagnosticsViewModel *viewModel)
{
    // Must come before the rebuilds below, which read m_viewModel.
    if (!repoint(this, m_viewModel, viewModel)) {
        return;
    }
    if (viewModel) {
        // The memory segments are built from the snapshot alone, so the launch agent signals below
        // leave them as they are.
        connect(viewModel, &DiagnosticsViewModel::snapshotChanged, this, [this] { followViewModel(true); });
        connect(viewModel, &DiagnosticsViewModel::launchAgentsChanged, this,
                [this] { followViewModel(false); });
        connect(viewModel, &DiagnosticsViewModel::agentsBeingRemovedChanged, this,
                [this] { followViewModel(false); });
        connect(viewModel, &DiagnosticsViewModel::statusBannerMessageChanged, this,
                &SpeedViewState::statusChanged);
    }
    rebuildRows();
    rebuildMemory();
    emit viewModelChanged();
    emit textsChanged();
    emit statusChanged();
}

void SpeedViewState::followViewModel(bool withMemory)
{
    if (!m_isShown) {
        m_hasMissedRows = true;
        // Once set, this stays set until the page shows: a sample followed by a launch agent
        // change while hidden must still rebuild the memory segments.
        m_hasMissedSample = m_hasMissedSample || withMemory;
        return;
    }
    rebuildRows();
    if (withMemory) {
        rebuildMemory();
    }
    // Comes after the rebuild because the texts count the helpers from the rows in m_helpers.
    emit textsChanged();
}

void SpeedViewState::setShown(bool isShown)
{
    if (isShown == m_isShown) {
        return;
    }
    m_isShown = isShown;
    if (!isShown) {
        // m_isShown is already false here, so ending the hover marks the rows as missed instead of
        // rebuilding them, and the latest order is taken when the page shows again.
        setListHovered(false);
        if (armedId()) {
            disarm();
        }
    }
    if (isShown && m_hasMissedRows) {
        const bool withMemory = m_hasMissedSample;
        // Both flags are cleared before the replay, and m_isShown is already true, so
        // followViewModel() rebuilds now instead of noting a miss again.
        m_hasMissedRows = false;
        m_hasMissedSample = false;
        followViewModel(withMemory);
    }
    emit isShownChanged();
}

void SpeedViewState::setListHovered(bool isHovered)
{
    if (isHovered == m_isListHovered) {
        return;
    }
    m_isListHovered = isHovered;
    releaseOrder();
    emit isListHoveredChanged();
}

void SpeedViewState::setListFocused(bool isFocused)
{
    if (isFocused == m_isListFocused) {
        return;
    }
    m_isListFocused = isFocused;
    releaseOrder();
    emit isListFocusedChanged();
}

void SpeedViewState::releaseOrder()
{
    // The setters call this when a hold begins as well as when it ends; at a beginning the order
    // is held and nothing happens. When the pointer leaves while the list has the focus, the order
    // also stays.
    if (!holdsOrder()) {
        if (m_isShown) {
            rebuildRows();
        } else {
            m_hasMissedRows = true;
        }
    }
}

void SpeedViewState::setMoves(MovesInProgress *moves)
{
    m_moves = moves;
    emit movesChanged();
}

void SpeedViewState::setRemovalReceiver(QObject *receiver)
{
    m_removalReceiver = receiver;
    emit removalReceiverChanged();
}

void SpeedViewState::setTopic(SpeedTopic topic)
{
    if (topic == m_topic) {
        return;
    }
    m_topic = topic;
    // QML sets the initial topic between classBegin() and componentComplete(), when this is false,
    // so making the page does not wipe a status text that is already there. An object made in C++
    // counts as complete from the start.
    if (m_isComplete) {
        // The list under the pointer goes with its topic.
        m_isListHovered = false;
        emit isListHoveredChanged();
        // Runs after the hover is cleared, so its rebuild takes the latest order unless the list
        // has the focus.
        disarm();
        if (m_viewModel) {
            m_viewModel->setStatusBannerMessage(std::nullopt);
        }
    }
    emit topicChanged();
    emit textsChanged();
}

void SpeedViewState::setTopicForQml(const QString &topic)
{
    // Text that names no topic leaves the current one in place.
    if (const std::optional<SpeedTopic> known = fromRawValue<SpeedTopic>(topic)) {
        setTopic(*known);
    }
}

QVariantList SpeedViewState::topicTiles()
{
    QVariantList tiles;
    for (const SpeedTopic topic : allCases<SpeedTopic>()) {
        tiles.append(
            QVariantMap{{QStringLiteral("title"), rawValue(topic)}, {QStringLiteral("icon"), icon(topic)}});
    }
    return tiles;
}

QString SpeedViewState::headline() const
{
    return SpeedTexts::headline(m_topic, m_viewModel ? m_viewModel->snapshot() : SystemTelemetrySnapshot(),
                                helperCount());
}

QString SpeedViewState::sentence() const
{
    return SpeedTexts::sentence(m_topic, m_viewModel ? m_viewModel->snapshot() : SystemTelemetrySnapshot(),
                                helperCount());
}

bool SpeedViewState::hasStatus() const
{
    return m_viewModel && m_viewModel->statusBannerMessage().has_value();
}

QString SpeedViewState::statusText() const
{
    return m_viewModel ? m_viewModel->statusBannerMessage().value_or(QString()) : QString();
}

std::optional<QString> SpeedViewState::armedId() const
{
    // At most one of the two is set, because arming either kind resets the other.
    if (m_armedQuit) {
        return m_armedQuit->id;
    }
    return m_armedRemoval;
}

void SpeedViewState::tapQuit(const QString &groupId)
{
    const ProcessorRow *row = rowWithId(busiest(), groupId);
    if (!row || !row->canQuit() || !m_viewModel) {
        return;
    }
    if (row->isArmed()) {
        // The record and the force flag are copied first: disarm() rebuilds the rows, after which
        // the row pointer must not be used.
        const ProcessGroupItem group = row->record();
        const bool force = row->isForce();
        disarm();
        m_viewModel->executeQuitProcessGroup(group.pids, group.name, force, group.pidStartTicks);
        return;
    }
    m_armedRemoval.reset();
    // The force state is kept beside the id, so that a later sample that changes the kind of quit
    // can be told from the one the user armed.
    m_armedQuit = ArmedQuit{groupId, row->isForce()};
    rebuildRows();
}

void SpeedViewState::tapRemove(const QString &agentId)
{
    const HelperRow *row = rowWithId(helpers(), agentId);
    if (!row || !row->canRemove() || row->isRemoving() || !m_viewModel) {
        return;
    }
    if (!row->isArmed()) {
        m_armedQuit.reset();
        m_armedRemoval = agentId;
        rebuildRows();
        return;
    }
    // Copied out of the row because the removal outlives this call, while the rows may be rebuilt
    // at any change.
    const LaunchAgentItem agent = row->record();
    m_armedRemoval.reset();
    // The returned task is not awaited; the coroutine runs on by itself.
    removeStartupHelper({m_viewModel, m_moves, m_removalReceiver}, agent);
}

void SpeedViewState::openLoginItems()
{
    SystemSettingsLinks::shared().openLoginItems();
}

void SpeedViewState::disarm()
{
    m_armedQuit.reset();
    m_armedRemoval.reset();
    rebuildRows();
}

// Without a view model both lists become empty, which also drops an armed id.
void SpeedViewState::rebuildRows()
{
    QList<ProcessorRow> busiestRows;
    QList<HelperRow> shownHelpers;
    if (m_viewModel) {
        QStringList shownBefore;
        for (const ProcessorRow &row : m_busiest.rows()) {
            shownBefore << row.id();
        }
        // The ids in their present order let the builder keep the rows in place while the order is
        // held.
        busiestRows = processorRows(m_viewModel->topCPUAppGroups(), m_viewModel->snapshot().processes,
                                    m_armedQuit, shownBefore, holdsOrder());
        shownHelpers =
            helperRows(m_viewModel->launchAgents(), m_armedRemoval, m_viewModel->agentsBeingRemoved());
    }
    // An armed group that has gone, or whose row no longer comes back armed, is forgotten here, so
    // it cannot return later already armed. The rows above were still built with the order held;
    // the next rebuild is the first that can reorder them.
    if (m_armedQuit && !anyArmed(busiestRows)) {
        m_armedQuit.reset();
    }
    if (m_armedRemoval && !anyArmed(shownHelpers)) {
        m_armedRemoval.reset();
    }
    m_busiest.apply(std::move(busiestRows));
    m_helpers.apply(std::move(shownHelpers));
}

void SpeedViewState::rebuildMemory()
{
    m_memorySegments.apply(tovrel::memorySegments(
        m_viewModel ? m_viewModel->snapshot().memory : MemoryMetrics(), m_palette.blue, m_palette.violet));
}

qsizetype SpeedViewState::helperCount() const
{
    return m_helpers.rows().size();
}

} // namespace tovrel
