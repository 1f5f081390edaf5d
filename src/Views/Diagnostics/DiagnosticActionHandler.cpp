/*
 * Turns a finding's fix into an effect by visiting the variant in action.kind, with one branch
 * compiled for each case. Quits end as a pending value on the view model, built by pendingValue in
 * the shape the alerts read back, so no process is touched here. The other cases act directly
 * through the view model, the file manager, the link opener or leaveFor.
 */
#include "Views/Diagnostics/DiagnosticActionHandler.h"

#include "App/AppState.h"
#include "Platform/SettingsLinkOpener.h"
#include "Services/System/FullDiskAccessService.h"
#include "ViewModels/DiagnosticsViewModel.h"
#include "Views/Desktop/FileManager.h"
#include "Views/Diagnostics/ConfirmationPrompts.h"

#include <type_traits>

namespace tovrel {

namespace {

using namespace DiagnosticActionKindCase;

// Calling an empty std::function throws, and the QPointer turns null once its object is destroyed,
// so both are tested before use.
void leaveFor(NavigationSection section, const DiagnosticActionTargets &targets)
{
    if (targets.leave) {
        targets.leave();
    }
    if (targets.appState) {
        targets.appState->navigate(section);
    }
}

} // namespace

void handleDiagnosticAction(const DiagnosticAction &action, const QHash<qint32, quint64> &startTicksByPID,
                            const DiagnosticActionTargets &targets)
{
    std::visit(
        [&](const auto &kind) {
            using Case = std::decay_t<decltype(kind)>;
            if constexpr (std::is_same_v<Case, QuitProcess>) {
                targets.viewModel.setPendingQuitPrompt(pendingValue(
                    QuitProcessPrompt{kind.pid, kind.name, kind.force, startTicksByPID.value(kind.pid, 0)}));
            } else if constexpr (std::is_same_v<Case, QuitProcessGroup>) {
                QList<quint64> starts;
                // Starts are appended in the order of pids, with 0 for a pid the sample lacks:
                // pids {10, 20} with only 10 known, at 500, give {500, 0}.
                for (const qint32 pid : kind.pids) {
                    starts.append(startTicksByPID.value(pid, 0));
                }
                targets.viewModel.setPendingQuitGroupPrompt(
                    pendingValue(QuitGroupPrompt{kind.pids, kind.name, kind.force, starts}));
            } else if constexpr (std::is_same_v<Case, RevealURL>) {
                targets.files.reveal(kind.url);
            } else if constexpr (std::is_same_v<Case, InspectLaunchAgent>) {
                targets.viewModel.setDetailTab(DiagnosticsDetailTab::launchAgents);
            } else if constexpr (std::is_same_v<Case, OpenLargeFiles>) {
                leaveFor(NavigationSection::largeFiles, targets);
            } else if constexpr (std::is_same_v<Case, OpenUnusedApps>) {
                leaveFor(NavigationSection::unusedApps, targets);
            } else {
                // Stops the build when a new case is added without a branch of its own.
                static_assert(std::is_same_v<Case, OpenLoginItemsSettings>);
                FullDiskAccessService::openLoginItemsSettings(targets.opener);
            }
        },
        action.kind);
}

} // namespace tovrel
