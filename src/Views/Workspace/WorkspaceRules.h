#pragma once

#include "Models/CPUMetrics.h"
#include "Models/FullDiskAccessStatus.h"
#include "Models/NavigationSection.h"
#include "Views/Diagnostics/SpeedTopic.h"
#include "Views/Glass/GlassKind.h"

#include <QList>

#include <optional>

// What the workspace shows, from the state of the scans and the findings.
namespace tovrel::WorkspaceRules {

// Which scans of a full scan are running.
struct ScanActivity
{
    bool isScanningSystemData = false;
    bool isScanningApps = false;
    bool isScanningStale = false;
    bool isScanningDuplicates = false;
};

// The glass stages of the running scans, in the order they take turns: junk and system while System
// Data is measured, apps, then files for old files or duplicates.
QList<GlassKind> runningStages(const ScanActivity &scans);

// The stage shown at a step of the scan-stage timer: home at step 0 and when nothing runs, then the
// running stages in turn.
GlassKind scanStage(const QList<GlassKind> &stages, int tick);

// The share of the scans that have finished, at least 0.06. Without access only the application scan
// counts, even when the folders were asked for.
double scanProgress(FullDiskAccessStatus access, const ScanActivity &scans);

// The glass object of a section: none for Apps and Files; the topic's on Speed; on Home the scan
// stage while a full scan runs.
std::optional<GlassKind> shownObject(NavigationSection section, SpeedTopic topic, bool isRunningFullScan,
                                     GlassKind scanStage);

// The speed gauge's needle, 0 to 1, from the processor's user and system percentages to the whole
// percent; 0 for a negative or unknown load.
double needle(const CPUMetrics &cpu);

// What the scans found that the Home page can suggest.
struct Findings
{
    bool hasJunk = false;
    bool hasUnusedApps = false;       // unused for three months
    bool hasOldFilesOrCopies = false; // old files unused for three months, or extra copies
};

// Where Home suggests to start: junk, then applications, then files; none when nothing was found.
std::optional<NavigationSection> nextStep(const Findings &findings);

// What the Junk page decides its empty state from.
struct JunkPageInputs
{
    bool isScanningSystemData = false;
    bool hasSystemDataItems = false;
    bool hasCompletedSystemDataScan = false;
    bool hasCompletedStaleScan = false;
    FullDiskAccessStatus access = FullDiskAccessStatus::unknown;
};

// Whether the Junk page says "No junk left": a System Data result has come in, no scan of it runs,
// nothing was found, and the page does not ask for access instead.
bool saysNoJunkLeft(const JunkPageInputs &page);

// The junk bin shows emptied once its dots have fallen, and on the Junk page while it says there is
// no junk left.
bool isEmptied(bool dotsFell, NavigationSection section, const JunkPageInputs &page);

} // namespace tovrel::WorkspaceRules
