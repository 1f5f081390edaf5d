#pragma once

#include "App/AppState.h"
#include "Models/DiskSpaceInfo.h"
#include "Models/NavigationSection.h"
#include "Views/Glass/GlassKind.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tovrel {

// What the Home page shows: which of its three screens, its title and texts, and its two actions. The
// workspace hands it the scan stage, the progress and the next step; the rest it reads from the
// application state. Each value notifies only when it changes.
class OverviewPresenter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tovrel::AppState *appState READ appState WRITE setAppState NOTIFY appStateChanged)
    Q_PROPERTY(QString stage READ stageForQml WRITE setStageForQml NOTIFY inputsChanged)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY inputsChanged)
    Q_PROPERTY(QString next READ nextForQml WRITE setNextForQml NOTIFY inputsChanged)

    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QString diskText READ diskText NOTIFY diskTextChanged)
    Q_PROPERTY(QString startText READ startText NOTIFY startTextChanged)
    Q_PROPERTY(QString progressDescription READ progressDescription NOTIFY progressDescriptionChanged)
    Q_PROPERTY(bool offersIncludeFolders READ offersIncludeFolders NOTIFY offersIncludeFoldersChanged)

public:
    enum Screen {
        // Nothing scanned yet: the free space and "Scan my Mac".
        Ready,
        // A full scan runs: the stage and a progress bar.
        Scanning,
        // What can be cleared, the next step, the free space and "Scan again".
        Result,
    };
    Q_ENUM(Screen)

    using QObject::QObject;

    AppState *appState() const { return m_appState; }
    // Set once, when the page is made; later writes change nothing.
    void setAppState(AppState *state);
    GlassKind stage() const { return m_stage; }
    void setStage(GlassKind stage);
    QString stageForQml() const { return rawValue(m_stage); }
    void setStageForQml(const QString &stage);
    double progress() const { return m_progress; }
    void setProgress(double progress);
    std::optional<NavigationSection> next() const { return m_next; }
    void setNext(std::optional<NavigationSection> next);
    QString nextForQml() const { return m_next ? rawValue(*m_next) : QString(); }
    // Empty for none.
    void setNextForQml(const QString &next);

    Screen screen() const { return m_screen; }
    QString title() const { return m_title; }
    QString diskText() const { return m_diskText; }
    // The next-step button's label; empty without a next step.
    QString startText() const { return m_startText; }
    QString progressDescription() const { return m_progressDescription; }
    bool offersIncludeFolders() const { return m_offersIncludeFolders; }

    // "Scan my Mac" and "Scan again": a full scan, the folders only with access.
    Q_INVOKABLE void scan();
    // "Include my folders": the onboarding comes back.
    Q_INVOKABLE void includeFolders();

    // The rules behind the texts.

    static QString stageText(GlassKind stage, double progress);
    static QString diskText(const DiskSpaceInfo &disk);
    static QString startText(NavigationSection next);
    // The whole percent, cut towards zero.
    static QString progressDescription(double progress);
    static QString resultTitle(std::optional<NavigationSection> next, qint64 reclaimableBytes,
                               bool hasSeenFiles);

signals:
    void appStateChanged();
    void inputsChanged();
    void screenChanged();
    void titleChanged();
    void diskTextChanged();
    void startTextChanged();
    void progressDescriptionChanged();
    void offersIncludeFoldersChanged();

private:
    void refresh();

    QPointer<AppState> m_appState;
    GlassKind m_stage = GlassKind::home;
    double m_progress = 0.06;
    std::optional<NavigationSection> m_next;

    Screen m_screen = Ready;
    QString m_title;
    QString m_diskText;
    QString m_startText;
    QString m_progressDescription;
    bool m_offersIncludeFolders = false;
};

} // namespace tovrel
