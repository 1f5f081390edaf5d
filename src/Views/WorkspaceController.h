#pragma once

#include "App/AppCommands.h"
#include "App/AppState.h"
#include "Models/NavigationSection.h"
#include "ViewModels/Pause.h"
#include "Views/Components/FrameStore.h"
#include "Views/Diagnostics/SpeedTopic.h"
#include "Views/DockEntry.h"
#include "Views/Glass/GlassKind.h"
#include "Views/Glass/PointerTracker.h"
#include "Views/WorkspaceLayout.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <optional>
#include <stop_token>

namespace tovrel {

// Everything the workspace decides, made with the workspace and gone with it: the state its parts
// share (pointer, frames, Speed topic, scan step, and the removal's request, moving flag, fallen dots
// and bin pulse), and from it and the application state the section, the glass object with its busy
// look, needle and emptied bin, the scan stage and progress, Home's next step, the layout and the
// dock. Each derived value notifies only when it changes. It switches sections, runs the scan action
// and offers both to the menu commands.
class WorkspaceController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovrel::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(tovrel::AppCommands *commands READ commands WRITE setCommands NOTIFY commandsChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY sizeChanged)
    Q_PROPERTY(bool isShown READ isShown WRITE setShown NOTIFY isShownChanged)

    Q_PROPERTY(tovrel::PointerTracker *pointer READ pointer CONSTANT)
    Q_PROPERTY(tovrel::FrameStore *frames READ frames CONSTANT)
    Q_PROPERTY(QString speedTopic READ speedTopicForQml WRITE setSpeedTopicForQml NOTIFY speedTopicChanged)
    Q_PROPERTY(int scanTick READ scanTick NOTIFY scanTickChanged)
    Q_PROPERTY(bool isShowingRequest READ isShowingRequest NOTIFY isShowingRequestChanged)
    Q_PROPERTY(bool dotsFell READ dotsFell NOTIFY dotsFellChanged)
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

public:
    // Each step of a full scan's stage cycle.
    static constexpr std::chrono::milliseconds scanStepInterval{1300};

    explicit WorkspaceController(QObject *parent = nullptr);
    WorkspaceController(Pause pause, QObject *parent = nullptr);
    ~WorkspaceController() override;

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

    // The removal's state: whether a removal waits for confirmation (the page, the dock and the menu
    // commands then rest), whether the junk dots have fallen, and the bin's pulse as icons land.
    bool isShowingRequest() const { return m_isShowingRequest; }
    void setShowingRequest(bool showing);
    bool dotsFell() const { return m_dotsFell; }
    void setDotsFell(bool fell);
    bool binPulse() const { return m_binPulse; }
    void setBinPulse(bool pulse);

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
    void speedTopicChanged();
    void scanTickChanged();
    void isShowingRequestChanged();
    void dotsFellChanged();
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

    Pause m_pause;
    QPointer<AppState> m_appState;
    QPointer<AppCommands> m_commands;
    QSizeF m_size;
    bool m_isShown = true;
    bool m_hasPublishedActions = false;

    PointerTracker m_pointer;
    FrameStore m_frames;
    SpeedTopic m_speedTopic = SpeedTopic::processor;
    int m_scanTick = 0;
    bool m_isShowingRequest = false;
    bool m_dotsFell = false;
    bool m_binPulse = false;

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
    std::stop_source m_stageTimer;
};

} // namespace tovrel
