#pragma once

#include "App/AppCommands.h"
#include "App/AppState.h"
#include "Models/NavigationSection.h"
#include "ViewModels/Pause.h"
#include "Views/Components/FrameStore.h"
#include "Views/Diagnostics/SpeedTopic.h"
#include "Views/Glass/GlassKind.h"
#include "Views/Glass/PointerTracker.h"
#include "Views/Removal/Flight.h"
#include "Views/Removal/RemovalRequest.h"
#include "Views/Removal/Toast.h"
#include "Views/Workspace/DockEntry.h"
#include "Views/Workspace/WorkspaceLayout.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>
#include <stop_token>

namespace tovrel {

// Everything the workspace decides, made with the workspace and gone with it: the state its parts
// share (pointer, frames, Speed topic, scan step), and from it and the application state the section,
// the glass object with its busy look, needle and emptied bin, the scan stage and progress, Home's next
// step, the layout and the dock. Each derived value notifies only when it changes. It switches sections,
// runs the scan action and offers both to the menu commands, with put back.
//
// It also runs the removals (WorkspaceRemoval.cpp): a page's selection is reviewed into a request that
// the confirmation panel shows, the confirmed part is moved by its view model, and the outcome is shown
// as a message and kept for put back, newest last. Icons of moved tiles fly into the bin, which pulses;
// a junk removal drops the bin's dots. Its tasks outlive it safely: a move or put back under way still
// ends and releases its move, and leaves a controller that has gone alone.
class WorkspaceController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovrel::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(tovrel::AppCommands *commands READ commands WRITE setCommands NOTIFY commandsChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool isShown READ isShown WRITE setShown NOTIFY isShownChanged)
    Q_PROPERTY(bool reducesMotion READ reducesMotion WRITE setReducesMotion NOTIFY reducesMotionChanged)

    Q_PROPERTY(tovrel::PointerTracker *pointer READ pointer CONSTANT)
    Q_PROPERTY(tovrel::FrameStore *frames READ frames CONSTANT)
    Q_PROPERTY(QString speedTopic READ speedTopicForQml WRITE setSpeedTopicForQml NOTIFY speedTopicChanged)
    Q_PROPERTY(int scanTick READ scanTick NOTIFY scanTickChanged)
    Q_PROPERTY(bool isShowingRequest READ isShowingRequest NOTIFY isShowingRequestChanged)
    Q_PROPERTY(tovrel::RemovalRequest request READ requestForQml NOTIFY isShowingRequestChanged)
    Q_PROPERTY(bool isMoving READ isMoving NOTIFY isMovingChanged)
    Q_PROPERTY(bool dotsFell READ dotsFell NOTIFY dotsFellChanged)
    Q_PROPERTY(bool hasToast READ hasToast NOTIFY toastChanged)
    Q_PROPERTY(tovrel::Toast toast READ toastForQml NOTIFY toastChanged)
    Q_PROPERTY(bool showsLonePutBack READ showsLonePutBack NOTIFY lonePutBackChanged)
    Q_PROPERTY(QString lonePutBackHelp READ lonePutBackHelp NOTIFY lonePutBackChanged)
    Q_PROPERTY(QVariantList flights READ flightsForQml NOTIFY flightsChanged)
    Q_PROPERTY(bool binPulse READ binPulse NOTIFY binPulseChanged)

    Q_PROPERTY(QString section READ sectionForQml NOTIFY sectionChanged)
    Q_PROPERTY(QString shownObject READ shownObjectForQml NOTIFY shownObjectChanged)
    Q_PROPERTY(bool isBusy READ isBusy NOTIFY isBusyChanged)
    Q_PROPERTY(double needle READ needle NOTIFY needleChanged)
    Q_PROPERTY(bool isEmptied READ isEmptied NOTIFY isEmptiedChanged)
    Q_PROPERTY(QString scanStage READ scanStageForQml NOTIFY scanStageChanged)
    Q_PROPERTY(double scanProgress READ scanProgress NOTIFY scanProgressChanged)
    Q_PROPERTY(QString nextStep READ nextStepForQml NOTIFY nextStepChanged)
    Q_PROPERTY(tovrel::WorkspaceLayout layout READ layout NOTIFY layoutChanged)
    Q_PROPERTY(QVariantList dock READ dockForQml NOTIFY dockChanged)
    Q_PROPERTY(QStringList sectionsMadeAhead READ sectionsMadeAhead NOTIFY sectionsMadeAheadChanged)

public:
    // Each step of a full scan's stage cycle.
    static constexpr std::chrono::milliseconds scanStepInterval{1300};
    // How long a message that reports no problem stays.
    static constexpr std::chrono::milliseconds toastDuration{9000};
    // How long the junk dots stay fallen after a junk removal.
    static constexpr std::chrono::milliseconds dotsDuration{1300};
    // The flights' timeline: the bin pulses as the icons arrive, then settles and the icons go.
    static constexpr std::chrono::milliseconds pulseDelay{620};
    static constexpr std::chrono::milliseconds pulseDuration{200};
    // At most this many icons fly at once.
    static constexpr qsizetype maximumFlights = 24;

    explicit WorkspaceController(QObject *parent = nullptr);
    WorkspaceController(Pause pause, QObject *parent = nullptr);
    ~WorkspaceController() override;

    // The pause its timers wait with from now on.
    void setPause(Pause pause) { m_pause = std::move(pause); }

    // Inputs.

    AppState *appState() const { return m_appState; }
    // Set once, when the workspace is made; later writes change nothing.
    void setAppState(AppState *state);
    AppCommands *commands() const { return m_commands; }
    void setCommands(AppCommands *commands);
    QSizeF size() const { return m_size; }
    void setSize(QSizeF size);
    // The workspace is the screen shown (not leaving for onboarding).
    bool isShown() const { return m_isShown; }
    void setShown(bool shown);
    // The desktop asks for reduced motion: nothing flies.
    bool reducesMotion() const { return m_reducesMotion; }
    void setReducesMotion(bool reduces);

    // Actions.

    // Switches to a section as the dock does. Another section than the one shown first sets both age
    // filters to three months and the Files tab to System Data for Junk, old files otherwise; every
    // call clears the fallen junk dots.
    void open(NavigationSection section);
    Q_INVOKABLE void open(const QString &section);
    // The scan action: Home, then a full scan.
    Q_INVOKABLE void scan();
    // The pointer at `location` over a window of `window` size; nothing while the window has no area.
    Q_INVOKABLE void hover(QPointF location, QSizeF window);

    // Shared state.

    PointerTracker *pointer() { return &m_pointer; }
    FrameStore *frames() { return &m_frames; }
    SpeedTopic speedTopic() const { return m_speedTopic; }
    void setSpeedTopic(SpeedTopic topic);
    QString speedTopicForQml() const { return rawValue(m_speedTopic); }
    // Unknown titles change nothing.
    void setSpeedTopicForQml(const QString &topic);
    int scanTick() const { return m_scanTick; }
    // The sections whose pages are made ahead, hidden, so that even a first visit only shows its page:
    // none until the first full scan has ended and the window rests, then every section.
    QStringList sectionsMadeAhead() const;

    // Removal.

    // Plans the removal of a page's selection (junk, apps or files) and shows it for confirmation. A
    // plan that arrives while another request is shown is dropped.
    QCoro::Task<> review(RemovalRequest::Source source);
    // The same for QML, by the source's raw value; it does not wait.
    Q_INVOKABLE void review(const QString &source);
    // The panel of the request with this id confirmed, keeping the unticked paths: their removal starts.
    // Anything but the request shown is ignored.
    Q_INVOKABLE void confirm(const QString &requestId, const QStringList &kept);
    // The panel of the request with this id cancelled: nothing is moved. Ignored while a move runs.
    Q_INVOKABLE void cancel(const QString &requestId);
    // Moves the request's lines less the kept paths through its view model, then reports the outcome.
    // Does nothing while a move runs.
    QCoro::Task<> remove(RemovalRequest request, QSet<QString> kept);
    // Shows a message in place of the one shown, and restarts the message timer.
    void show(const Toast &toast);
    // The message with this id dismissed; another message shown stays.
    Q_INVOKABLE void dismiss(const QString &toastId);
    // The message with this id held by the pointer or the keyboard's focus, or let go: it stays while
    // held, and for its full time after.
    Q_INVOKABLE void holdToast(const QString &toastId, bool held);
    // Puts back what the message with this id recorded, once: only while it is still in the history.
    QCoro::Task<> putBack(QUuid toastId);
    Q_INVOKABLE void putBack(const QString &toastId);
    // Puts back the newest removal of the history, if any.
    Q_INVOKABLE void putBackNewest();
    // A startup helper moved to the Trash from the Speed section, with its TrashedItemGadget: a message
    // that can put it back.
    Q_INVOKABLE void startupHelperRemoved(const QString &name, const QVariant &trashedItem);
    // Flies the first 24 icons into the bin; the bin pulses as they arrive, then they go.
    void fly(QList<Flight> flights);

    // The removal's state: the request waiting for confirmation (the page, the dock, the message and
    // the menu commands then rest), the move under way, the fallen junk dots, the message shown with
    // the history it can put back, the icons flying and the bin's pulse as they land.
    bool isShowingRequest() const { return m_request.has_value(); }
    const std::optional<RemovalRequest> &request() const { return m_request; }
    RemovalRequest requestForQml() const { return m_request.value_or(RemovalRequest{}); }
    bool isMoving() const { return m_isMoving; }
    bool dotsFell() const { return m_dotsFell; }
    void setDotsFell(bool fell);
    const std::optional<Toast> &toast() const { return m_toast; }
    bool hasToast() const { return m_toast.has_value(); }
    Toast toastForQml() const { return m_toast.value_or(Toast{}); }
    // Oldest first; only messages that can put something back.
    const QList<Toast> &history() const { return m_history; }
    // While no message is shown, the lone "Put back" offers the newest removal.
    bool showsLonePutBack() const { return !m_toast && !m_history.isEmpty(); }
    QString lonePutBackHelp() const;
    const QList<Flight> &flights() const { return m_flights; }
    QVariantList flightsForQml() const;
    bool binPulse() const { return m_binPulse; }

    // Derived values.

    NavigationSection section() const { return m_section; }
    QString sectionForQml() const { return rawValue(m_section); }
    std::optional<GlassKind> shownObject() const { return m_shownObject; }
    QString shownObjectForQml() const { return m_shownObject ? rawValue(*m_shownObject) : QString(); }
    bool isBusy() const { return m_isBusy; }
    double needle() const { return m_needle; }
    bool isEmptied() const { return m_isEmptied; }
    GlassKind scanStage() const { return m_scanStage; }
    QString scanStageForQml() const { return rawValue(m_scanStage); }
    double scanProgress() const { return m_scanProgress; }
    std::optional<NavigationSection> nextStep() const { return m_nextStep; }
    QString nextStepForQml() const { return m_nextStep ? rawValue(*m_nextStep) : QString(); }
    const WorkspaceLayout &layout() const { return m_layout; }
    const QList<DockEntry> &dock() const { return m_dock; }
    QVariantList dockForQml() const;

signals:
    void appStateChanged();
    void commandsChanged();
    void sizeChanged();
    void isShownChanged();
    void reducesMotionChanged();
    void speedTopicChanged();
    void scanTickChanged();
    void sectionsMadeAheadChanged();
    void isShowingRequestChanged();
    void isMovingChanged();
    void dotsFellChanged();
    void toastChanged();
    void lonePutBackChanged();
    void flightsChanged();
    void binPulseChanged();
    void sectionChanged();
    void shownObjectChanged();
    void isBusyChanged();
    void needleChanged();
    void isEmptiedChanged();
    void scanStageChanged();
    void scanProgressChanged();
    void nextStepChanged();
    void layoutChanged();
    void dockChanged();

private:
    // Recomputes every derived value. The section and the object notify before the layout, so a
    // page or object that leaves still has the layout it was shown with.
    void refresh();
    void followScanFlag();
    QCoro::Task<> countScanSteps(std::stop_token stop);
    // Offers the actions to the menu while the workspace is shown and no removal waits; withdraws
    // them otherwise.
    void updatePublishedActions();
    void setScanTick(int tick);

    // Removal.
    void present(RemovalRequest request);
    void setRequest(std::optional<RemovalRequest> request);
    void setMoving(bool moving);
    void setToast(std::optional<Toast> toast);
    // Starts the message's time again, unless it reports a problem or is held.
    void restartToastTimer();
    void setHistory(QList<Toast> history);
    void setFlights(QList<Flight> flights);
    void setBinPulse(bool pulse);
    // The flights the moved locations make, in their order, from what had a tile on screen.
    static QList<Flight> flightsOf(const QStringList &moved, const QHash<QString, Flight> &departures);
    QHash<QString, Flight> departuresOf(const RemovalRequest &request) const;
    QCoro::Task<> hideToastLater(std::stop_token stop);
    QCoro::Task<> raiseDotsLater();
    QCoro::Task<> runFlightTimeline();

    Pause m_pause;
    QPointer<AppState> m_appState;
    QPointer<AppCommands> m_commands;
    QSizeF m_size;
    bool m_isShown = true;
    bool m_reducesMotion = false;
    bool m_hasPublishedActions = false;

    PointerTracker m_pointer;
    FrameStore m_frames;
    SpeedTopic m_speedTopic = SpeedTopic::processor;
    int m_scanTick = 0;

    std::optional<RemovalRequest> m_request;
    bool m_isMoving = false;
    bool m_dotsFell = false;
    std::optional<Toast> m_toast;
    bool m_isToastHeld = false;
    QList<Toast> m_history;
    QList<Flight> m_flights;
    bool m_binPulse = false;
    // Stops the message timer of the message shown when another one is.
    std::stop_source m_toastTimer;
    // Ends the timers that are never cancelled when the workspace goes.
    std::stop_source m_lifetime;

    NavigationSection m_section = NavigationSection::overview;
    std::optional<GlassKind> m_shownObject = GlassKind::home;
    bool m_isBusy = false;
    double m_needle = 0;
    bool m_isEmptied = false;
    GlassKind m_scanStage = GlassKind::home;
    double m_scanProgress = 0.06;
    std::optional<NavigationSection> m_nextStep;
    WorkspaceLayout m_layout;
    QList<DockEntry> m_dock;

    // The scan flag the stage timer last started for; an equal notification does not restart it.
    bool m_timedScanFlag = false;
    bool m_hasEndedAScan = false;
    std::stop_source m_stageTimer;
};

} // namespace tovrel
