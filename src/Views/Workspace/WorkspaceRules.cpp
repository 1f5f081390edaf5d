/*
 * Turns scan flags, findings and page inputs into what the workspace shows, keeping no state
 * between calls. runningStages lists the stages that scanStage cycles through, and the stage
 * picked there is what shownObject shows on Home during a full scan. isEmptied builds on
 * saysNoJunkLeft in the same way, for the Junk page.
 */
#include "Views/Workspace/WorkspaceRules.h"

#include "Views/Diagnostics/SpeedTexts.h"

#include <algorithm>

namespace tovrel::WorkspaceRules {

QList<GlassKind> runningStages(const ScanActivity &scans)
{
    QList<GlassKind> stages;
    if (scans.isScanningSystemData) {
        stages << GlassKind::junk << GlassKind::system;
    }
    if (scans.isScanningApps) {
        stages << GlassKind::apps;
    }
    if (scans.isScanningStale || scans.isScanningDuplicates) {
        stages << GlassKind::files;
    }
    return stages;
}

GlassKind scanStage(const QList<GlassKind> &stages, int tick)
{
    if (tick <= 0 || stages.isEmpty()) {
        return GlassKind::home;
    }
    // Tick 1 is the first stage, hence the minus one: with junk, system and apps listed, tick 3
    // gives apps and tick 4 junk again.
    return stages.at((tick - 1) % stages.size());
}

double scanProgress(FullDiskAccessStatus access, const ScanActivity &scans)
{
    const QList<bool> running = access == FullDiskAccessStatus::granted
                                    ? QList<bool>{scans.isScanningSystemData, scans.isScanningApps,
                                                  scans.isScanningStale, scans.isScanningDuplicates}
                                    : QList<bool>{scans.isScanningApps};
    // Flags that are off count as finished, so one scan running out of four gives 0.75, and a lone
    // running app scan gives 0, raised to 0.06.
    const auto finished = std::count(running.cbegin(), running.cend(), false);
    return std::max(static_cast<double>(finished) / static_cast<double>(running.size()), 0.06);
}

std::optional<GlassKind> shownObject(NavigationSection section, SpeedTopic topic, bool isRunningFullScan,
                                     GlassKind scanStage)
{
    switch (section) {
    case NavigationSection::overview:
        return isRunningFullScan ? scanStage : GlassKind::home;
    case NavigationSection::junk:
        return GlassKind::junk;
    case NavigationSection::diagnostics:
        return object(topic);
    case NavigationSection::unusedApps:
    case NavigationSection::largeFiles:
        return std::nullopt;
    }
    // Leaving out a default case lets the compiler warn about a section added without one.
    return std::nullopt;
}

double needle(const CPUMetrics &cpu)
{
    // The whole percent the Speed page's sentence shows: the needle moves only when that figure does.
    return static_cast<double>(SpeedTexts::wholePercent(cpu.totalActivePercent())) / 100;
}

std::optional<NavigationSection> nextStep(const Findings &findings)
{
    if (findings.hasJunk) {
        return NavigationSection::junk;
    }
    if (findings.hasUnusedApps) {
        return NavigationSection::unusedApps;
    }
    if (findings.hasOldFilesOrCopies) {
        return NavigationSection::largeFiles;
    }
    return std::nullopt;
}

bool saysNoJunkLeft(const JunkPageInputs &page)
{
    // Either an item found or a completed stale scan is enough to stop the request, even without
    // access.
    const bool asksForAccess = !page.hasSystemDataItems && !page.hasCompletedStaleScan &&
                               page.access != FullDiskAccessStatus::granted;
    return page.hasCompletedSystemDataScan && !page.isScanningSystemData && !page.hasSystemDataItems &&
           !asksForAccess;
}

bool isEmptied(bool dotsFell, NavigationSection section, const JunkPageInputs &page)
{
    return dotsFell || (section == NavigationSection::junk && saysNoJunkLeft(page));
}

} // namespace tovrel::WorkspaceRules
