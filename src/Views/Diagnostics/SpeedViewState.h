#pragma once

#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/KeyedListModel.h"
#include "ViewModels/MovesInProgress.h"
#include "Views/Diagnostics/HelperRow.h"
#include "Views/Diagnostics/MemorySegmentRow.h"
#include "Views/Diagnostics/ProcessorRow.h"
#include "Views/Diagnostics/SpeedTopic.h"
#include "Views/Theme/Glass.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tovrel {

// The rules of the Speed section, made with its page: the topic's headline and sentence from the
// latest sample, the busiest groups, the memory parts and the startup helpers as rows updated in
// place, and the two-tap quit and remove. One row at a time is armed by a first tap; a second tap on
// it acts. A row leaving the page, a quit that would change between quit and force quit, and a change
// of topic disarm it, so a tap never acts on something other than what the armed row showed. While a row
// is armed or the pointer is on the busiest list, samples update the rows' figures but not their order,
// so the second tap lands on the row the first one armed.
class SpeedViewState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(
        tovrel::DiagnosticsViewModel *viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(tovrel::MovesInProgress *moves READ moves WRITE setMoves NOTIFY movesChanged)
    Q_PROPERTY(
        QObject *removalReceiver READ removalReceiver WRITE setRemovalReceiver NOTIFY removalReceiverChanged)
    Q_PROPERTY(QString topic READ topicForQml WRITE setTopicForQml NOTIFY topicChanged)
    Q_PROPERTY(bool isShown READ isShown WRITE setShown NOTIFY isShownChanged)
    Q_PROPERTY(bool isListHovered READ isListHovered WRITE setListHovered NOTIFY isListHoveredChanged)
    Q_PROPERTY(bool isListFocused READ isListFocused WRITE setListFocused NOTIFY isListFocusedChanged)
    Q_PROPERTY(QVariantList topicTiles READ topicTiles CONSTANT)
    Q_PROPERTY(QString headline READ headline NOTIFY textsChanged)
    Q_PROPERTY(QString sentence READ sentence NOTIFY textsChanged)
    Q_PROPERTY(bool hasStatus READ hasStatus NOTIFY statusChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY statusChanged)
    Q_PROPERTY(tovrel::KeyedListModelBase *busiest READ busiestModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *memorySegments READ memorySegmentsModel CONSTANT)
    Q_PROPERTY(tovrel::KeyedListModelBase *helpers READ helpersModel CONSTANT)

public:
    explicit SpeedViewState(QObject *parent = nullptr);

    DiagnosticsViewModel *viewModel() const { return m_viewModel; }
    void setViewModel(DiagnosticsViewModel *viewModel);
    MovesInProgress *moves() const { return m_moves; }
    void setMoves(MovesInProgress *moves);
    // Given the friendly name and the TrashedItemGadget of each helper moved to the Trash (see
    // StartupHelperRemoval).
    QObject *removalReceiver() const { return m_removalReceiver; }
    void setRemovalReceiver(QObject *receiver);

    SpeedTopic topic() const { return m_topic; }
    // A change disarms the armed row and clears the view model's status text; the topic given while
    // the page is made is no change.
    void setTopic(SpeedTopic topic);
    QString topicForQml() const { return rawValue(m_topic); }
    void setTopicForQml(const QString &topic);
    // While the page is hidden, the samples and launch agents published meanwhile are taken in only
    // when it shows again, as the page made anew would; hiding disarms the armed row.
    bool isShown() const { return m_isShown; }
    void setShown(bool isShown);
    // The pointer is on the busiest list; once it leaves, the rows take the latest order unless one is
    // armed. A change of topic or hiding the page ends it.
    bool isListHovered() const { return m_isListHovered; }
    void setListHovered(bool isHovered);
    // The keyboard focus is on the busiest list: it holds the order the same way, so Tab goes on from
    // the row it is on.
    bool isListFocused() const { return m_isListFocused; }
    void setListFocused(bool isFocused);

    // Each topic's tile as {title, icon}, in order.
    static QVariantList topicTiles();

    QString headline() const;
    QString sentence() const;
    bool hasStatus() const;
    QString statusText() const;

    const QList<ProcessorRow> &busiest() const { return m_busiest.rows(); }
    const QList<MemorySegmentRow> &memorySegments() const { return m_memorySegments.rows(); }
    const QList<HelperRow> &helpers() const { return m_helpers.rows(); }
    KeyedListModelBase *busiestModel() { return &m_busiest; }
    KeyedListModelBase *memorySegmentsModel() { return &m_memorySegments; }
    KeyedListModelBase *helpersModel() { return &m_helpers; }
    // The row waiting for its second tap: a group's or a helper's id.
    std::optional<QString> armedId() const;

    // A tap on a group's quit button: arms it, or, armed, quits the group's members as the row's sample
    // showed them, forced when the row read "Force quit".
    Q_INVOKABLE void tapQuit(const QString &groupId);
    // A tap on a helper's remove button: arms it, or, armed, starts its removal (see
    // StartupHelperRemoval), which goes on when the page is left. The button waits meanwhile.
    Q_INVOKABLE void tapRemove(const QString &agentId);
    Q_INVOKABLE void openLoginItems();
    // Takes the first tap back: Escape on an armed button.
    Q_INVOKABLE void disarm();

    void classBegin() override { m_isComplete = false; }
    void componentComplete() override { m_isComplete = true; }

signals:
    void viewModelChanged();
    void movesChanged();
    void removalReceiverChanged();
    void topicChanged();
    void isShownChanged();
    void isListHoveredChanged();
    void isListFocusedChanged();
    void textsChanged();
    void statusChanged();

private:
    // The busiest rows keep their order: a row is armed, under the pointer or holds the focus.
    bool holdsOrder() const { return m_armedQuit.has_value() || m_isListHovered || m_isListFocused; }
    // A hold of the order ended: the latest order shows unless something else holds it.
    void releaseOrder();
    // Takes in what the view model published, now or, while hidden, once shown again.
    void followViewModel(bool withMemory);
    // Rebuilds the rows from the view model; an armed row no longer shown armed is disarmed.
    void rebuildRows();
    void rebuildMemory();
    qsizetype helperCount() const;

    const Glass m_palette;
    QPointer<DiagnosticsViewModel> m_viewModel;
    QPointer<MovesInProgress> m_moves;
    QPointer<QObject> m_removalReceiver;
    SpeedTopic m_topic = SpeedTopic::processor;
    bool m_isComplete = true;
    bool m_isShown = true;
    bool m_isListHovered = false;
    bool m_isListFocused = false;
    // What was published while hidden and is yet to be taken in.
    bool m_hasMissedRows = false;
    bool m_hasMissedSample = false;
    std::optional<ArmedQuit> m_armedQuit;
    std::optional<QString> m_armedRemoval;
    KeyedListModel<ProcessorRow, QString> m_busiest;
    KeyedListModel<MemorySegmentRow, QString> m_memorySegments;
    KeyedListModel<HelperRow, QString> m_helpers;
};

} // namespace tovrel
