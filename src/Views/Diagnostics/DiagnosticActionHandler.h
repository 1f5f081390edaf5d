#pragma once

#include "Models/DiagnosticAction.h"

#include <QHash>
#include <QPointer>

#include <functional>

namespace tovrel {

class AppState;
class DiagnosticsViewModel;
class FileManager;
class SettingsLinkOpener;

// What the fixes of the activity sheet's findings reach.
struct DiagnosticActionTargets
{
    DiagnosticsViewModel &viewModel;
    // Where a fix that leaves for Files or Apps goes; none: it only closes the sheet.
    QPointer<AppState> appState;
    // Closes the sheet.
    std::function<void()> leave;
    FileManager &files;
    SettingsLinkOpener &opener;
};

// Carries out one fix: a quit only raises its confirmation, with each process's start as the finding's
// sample showed it (`startTicksByPID`); a reveal, the agents tab and the Login Items link act at once,
// the sheet staying open; Files and Apps close the sheet first, then change the section straight away,
// leaving the sections' filters and tabs as they are.
void handleDiagnosticAction(const DiagnosticAction &action, const QHash<qint32, quint64> &startTicksByPID,
                            const DiagnosticActionTargets &targets);

} // namespace tovrel
