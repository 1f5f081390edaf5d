#pragma once

#include "App/AppState.h"
#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/KeyedListModel.h"
#include "Views/Diagnostics/FindingCard.h"
#include "Views/Diagnostics/LaunchAgentRow.h"
#include "Views/Diagnostics/LeaderboardTile.h"
#include "Views/Diagnostics/ProcessTableRow.h"
#include "Views/Theme/DS.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The rows of the activity sheet's lists, updated in place from the view model, and what their controls
// do: the two leaderboards, the findings with their fixes, the process table with its column titles and
// sort menu, and the launch-agent table. Every quit and removal only sets the view model's pending
// value from the row's own record, which the sheet's alerts confirm. While the pointer or the keyboard
// focus is on the process table, or an alert waits for its answer, samples update the table's figures
// but not its order; a new search or sort applies at once. The leaderboards and the findings hold what
// they show the same way while the focus is on them or an alert waits, so a tile or fix walked with Tab
// is never taken away. While the
// sheet is closed its lists take in nothing: no row changes, so no icon of a process is looked up for a list
// nobody sees.
class ActivityListsState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(
        tovrel::DiagnosticsViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(tovrel::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *cpuTiles READ cpuTilesModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *ramTiles READ ramTilesModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *findings READ findingsModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *processRows READ processRowsModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *agentRows READ agentRowsModel CONSTANT)
    Q_PROPERTY(bool isShown READ isShown WRITE setShown NOTIFY isShownChanged)
    Q_PROPERTY(bool showsAgents READ showsAgents NOTIFY detailTabChanged)
    Q_PROPERTY(bool isTableHovered READ isTableHovered WRITE setTableHovered NOTIFY isTableHoveredChanged)
    Q_PROPERTY(bool isTableFocused READ isTableFocused WRITE setTableFocused NOTIFY isTableFocusedChanged)
    Q_PROPERTY(
        bool areBoardsFocused READ areBoardsFocused WRITE setBoardsFocused NOTIFY areBoardsFocusedChanged)
    Q_PROPERTY(bool areFindingsFocused READ areFindingsFocused WRITE setFindingsFocused NOTIFY
                   areFindingsFocusedChanged)
    Q_PROPERTY(QVariantList columns READ columns CONSTANT)
    Q_PROPERTY(QStringList sortMenuEntries READ sortMenuEntries CONSTANT)
    Q_PROPERTY(int sortMenuIndex READ sortMenuIndex NOTIFY sortChanged)
    Q_PROPERTY(QString sortedColumn READ sortedColumn NOTIFY sortChanged)
    Q_PROPERTY(QString chevronSymbol READ chevronSymbol NOTIFY sortChanged)
    Q_PROPERTY(QString directionSymbol READ directionSymbol NOTIFY sortChanged)
    Q_PROPERTY(QString directionName READ directionName NOTIFY sortChanged)

public:
    explicit ActivityListsState(QObject *parent = nullptr);

    DiagnosticsViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(DiagnosticsViewModel *viewModel);
    AppState *appState() const { return m_appState; }
    void setAppState(AppState *appState);

    const QList<LeaderboardTile> &cpuTiles() const { return m_cpuTiles.rows(); }
    const QList<LeaderboardTile> &ramTiles() const { return m_ramTiles.rows(); }
    const QList<FindingCard> &findings() const { return m_findings.rows(); }
    const QList<ProcessTableRow> &processRows() const { return m_processRows.rows(); }
    const QList<LaunchAgentRow> &agentRows() const { return m_agentRows.rows(); }
    KeyedListModelBase *cpuTilesModel() { return &m_cpuTiles; }
    KeyedListModelBase *ramTilesModel() { return &m_ramTiles; }
    KeyedListModelBase *findingsModel() { return &m_findings; }
    KeyedListModelBase *processRowsModel() { return &m_processRows; }
    KeyedListModelBase *agentRowsModel() { return &m_agentRows; }

    // While hidden, what the view model publishes is taken in only once shown again, in one go; hiding
    // ends the pointer's hold on the table.
    bool isShown() const { return m_isShown; }
    void setShown(bool isShown);

    // Made by QML, the lists are first filled once every property is set.
    void classBegin() override { m_isComplete = false; }
    void componentComplete() override;

    // Whether the detail card shows the launch-agent table rather than the processes.
    bool showsAgents() const;

    // The pointer is on the process table; once it leaves, the rows take the latest order unless an
    // alert is up.
    bool isTableHovered() const { return m_isTableHovered; }
    void setTableHovered(bool isHovered);
    // The keyboard focus is on the process table: it holds its order the same way.
    bool isTableFocused() const { return m_isTableFocused; }
    void setTableFocused(bool isFocused);
    // The keyboard focus is on a leaderboard: both keep their tiles and order, and take in only new
    // figures, until it leaves them.
    bool areBoardsFocused() const { return m_areBoardsFocused; }
    void setBoardsFocused(bool isFocused);
    // The keyboard focus is on a finding: the cards shown stay, in their order, those the analysis still
    // makes with its new figures, and no new card comes in, until it leaves them.
    bool areFindingsFocused() const { return m_areFindingsFocused; }
    void setFindingsFocused(bool isFocused);

    // The process table's columns as {title, option, alignment, width}: option "" for "Actions",
    // alignment "leading", "trailing" or "center", width 0 for the column that takes the rest.
    static QVariantList columns();
    // "Sort: <text>" for each sort option, in order.
    static QStringList sortMenuEntries();
    int sortMenuIndex() const;
    // The sort option whose column shows the chevron, and the chevron and arrow of the direction.
    QString sortedColumn() const;
    QString chevronSymbol() const;
    QString directionSymbol() const;
    QString directionName() const;

    // The sort menu's choice: the option changes, the direction stays.
    Q_INVOKABLE void chooseSortMenuEntry(int index);
    // Quit on a tile of the CPU board or the RAM board.
    Q_INVOKABLE void quitTile(bool isRAMBoard, const QString &key);
    // Quit or force quit on a row of the process table.
    Q_INVOKABLE void quitProcess(qint32 pid, bool force);
    // "Disable & Trash" on an agent row, unless its removal runs already.
    Q_INVOKABLE void removeAgent(const QString &key);
    Q_INVOKABLE void openLoginItems();
    // A finding's fix button, by its card and its place; nothing when the card no longer holds that fix.
    Q_INVOKABLE void handleFix(const QString &cardKey, int index, const QString &title);

signals:
    void viewModelChanged();
    void appStateChanged();
    void sortChanged();
    void detailTabChanged();
    void isTableHoveredChanged();
    void isTableFocusedChanged();
    void areBoardsFocusedChanged();
    void areFindingsFocusedChanged();
    // A fix leaves the sheet: the host closes it at once.
    void leaveRequested();
    void isShownChanged();

private:
    // Whether the lists follow the view model now: made and shown. Otherwise notes that they missed a
    // change.
    bool follows();
    void rebuildAll();
    // The boards' tiles from the sample; `keepsOrder`: only the tiles they show now, in that order.
    void rebuildBoards(bool keepsOrder = false);
    // `keepsOrder`: only the cards shown now, in that order.
    void rebuildFindings(bool keepsOrder = false);
    // The table's rows from the view model's; `keepsOrder`: in the order they show now.
    void rebuildProcessRows(bool keepsOrder = false);
    // A confirmation waits for its answer.
    bool isPromptPending() const;
    // The table keeps its order: the pointer or the focus is on it or a confirmation waits.
    bool holdsTableOrder() const;
    bool holdsBoardOrder() const;
    bool holdsFindingsOrder() const;
    // Something that held an order let go: the latest order shows where nothing else holds it.
    // Sets one of the pointer or focus flags that hold the lists' order, letting go of what they held.
    void setHolding(bool &flag, bool value, void (ActivityListsState::*changed)());
    void releaseHeldOrders();
    void rebuildAgentRows();

    const DSColors m_colors;
    QPointer<DiagnosticsViewModel> m_viewModel;
    QPointer<AppState> m_appState;
    bool m_isTableHovered = false;
    bool m_isTableFocused = false;
    bool m_areBoardsFocused = false;
    bool m_areFindingsFocused = false;
    bool m_isComplete = true;
    bool m_isShown = true;
    bool m_hasMissedChanges = false;
    KeyedListModel<LeaderboardTile, QString> m_cpuTiles;
    KeyedListModel<LeaderboardTile, QString> m_ramTiles;
    KeyedListModel<FindingCard, QString> m_findings;
    KeyedListModel<ProcessTableRow, qint32> m_processRows;
    KeyedListModel<LaunchAgentRow, QString> m_agentRows;
};

} // namespace tovrel
