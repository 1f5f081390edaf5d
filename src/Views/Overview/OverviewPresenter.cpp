#include "Views/Overview/OverviewPresenter.h"

#include "Models/ByteFormatting.h"
#include "Views/NotifyingField.h"

#include <algorithm>
#include <cmath>

namespace tovrel {

void OverviewPresenter::setAppState(AppState *state)
{
    if (m_appState || !state) {
        return;
    }
    m_appState = state;
    const auto recompute = [this] { refresh(); };
    connect(state, &AppState::isRunningInitialScanChanged, this, recompute);
    connect(state, &AppState::fullDiskAccessStatusChanged, this, recompute);
    connect(state, &AppState::reclaimableTotalsChanged, this, recompute);
    connect(state->overviewViewModel(), &OverviewViewModel::diskSpaceChanged, this, recompute);
    connect(state->unusedAppsViewModel(), &UnusedAppsViewModel::hasCompletedAppScanChanged, this, recompute);
    connect(state->largeFilesViewModel(), &LargeFilesViewModel::hasCompletedStaleScanChanged, this,
            recompute);
    emit appStateChanged();
    refresh();
}

void OverviewPresenter::setStage(GlassKind stage)
{
    if (assignNotifying(this, m_stage, stage, &OverviewPresenter::inputsChanged)) {
        refresh();
    }
}

void OverviewPresenter::setStageForQml(const QString &stage)
{
    setStage(fromRawValue<GlassKind>(stage).value_or(GlassKind::home));
}

void OverviewPresenter::setProgress(double progress)
{
    if (assignNotifying(this, m_progress, progress, &OverviewPresenter::inputsChanged)) {
        refresh();
    }
}

void OverviewPresenter::setNext(std::optional<NavigationSection> next)
{
    if (assignNotifying(this, m_next, next, &OverviewPresenter::inputsChanged)) {
        refresh();
    }
}

void OverviewPresenter::setNextForQml(const QString &next)
{
    setNext(fromRawValue<NavigationSection>(next));
}

void OverviewPresenter::scan()
{
    if (m_appState) {
        m_appState->startFullScan(false);
    }
}

void OverviewPresenter::includeFolders()
{
    if (m_appState) {
        m_appState->presentFullDiskAccessSetup();
    }
}

QString OverviewPresenter::stageText(GlassKind stage, double progress)
{
    switch (stage) {
    case GlassKind::junk:
        return QStringLiteral("Looking for junk");
    case GlassKind::system:
        return QStringLiteral("Measuring System Data");
    case GlassKind::apps:
        return QStringLiteral("Checking your apps");
    case GlassKind::files:
        return QStringLiteral("Finding old files");
    default:
        return progress > 0.5 ? QStringLiteral("Finishing up") : QStringLiteral("Getting started");
    }
}

QString OverviewPresenter::diskText(const DiskSpaceInfo &disk)
{
    if (disk.totalBytes <= 0) {
        return QStringLiteral("Ready to scan");
    }
    return ByteFormatting::string(std::max<qint64>(disk.availableImportantBytes, 0)) +
           QStringLiteral(" free");
}

QString OverviewPresenter::startText(NavigationSection next)
{
    switch (next) {
    case NavigationSection::unusedApps:
        return QStringLiteral("Review unused apps");
    case NavigationSection::junk:
        return QStringLiteral("Start with junk");
    default:
        return QStringLiteral("Review old files");
    }
}

QString OverviewPresenter::progressDescription(double progress)
{
    return QString::number(static_cast<int>(std::trunc(progress * 100))) + QStringLiteral(" percent");
}

QString OverviewPresenter::resultTitle(std::optional<NavigationSection> next, qint64 reclaimableBytes,
                                       bool hasSeenFiles)
{
    if (next) {
        return ByteFormatting::string(std::max<qint64>(reclaimableBytes, 0)) + QStringLiteral(" to clear");
    }
    return hasSeenFiles ? QStringLiteral("All clean") : QStringLiteral("Your apps look good");
}

void OverviewPresenter::refresh()
{
    if (!m_appState) {
        return;
    }
    const QString disk = diskText(m_appState->overviewViewModel()->diskSpace());
    // Home has results once an application scan has published, even an empty one: a home without
    // application bundles still has junk and files to show.
    const bool hasScanned = m_appState->unusedAppsViewModel()->hasCompletedAppScan();
    Screen screen = Ready;
    QString title = disk;
    if (m_appState->isRunningInitialScan()) {
        screen = Scanning;
        title = stageText(m_stage, m_progress);
    } else if (hasScanned) {
        screen = Result;
        title = resultTitle(m_next, m_appState->reclaimableBytes(),
                            m_appState->largeFilesViewModel()->hasCompletedStaleScan());
    }
    assignNotifying(this, m_screen, screen, &OverviewPresenter::screenChanged);
    assignNotifying(this, m_title, title, &OverviewPresenter::titleChanged);
    assignNotifying(this, m_diskText, disk, &OverviewPresenter::diskTextChanged);
    assignNotifying(this, m_startText, m_next ? startText(*m_next) : QString(),
                    &OverviewPresenter::startTextChanged);
    assignNotifying(this, m_progressDescription, progressDescription(m_progress),
                    &OverviewPresenter::progressDescriptionChanged);
    assignNotifying(this, m_offersIncludeFolders,
                    m_appState->fullDiskAccessStatus() != FullDiskAccessStatus::granted,
                    &OverviewPresenter::offersIncludeFoldersChanged);
}

} // namespace tovrel
