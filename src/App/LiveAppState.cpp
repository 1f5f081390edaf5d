#include "App/LiveAppState.h"

#include "Services/System/FullDiskAccessService.h"

namespace tovrel {

std::unique_ptr<AppState> makeLiveAppState(const QString &homeDirectory,
                                           DiagnosticsViewModel::WindowVisibility isWindowVisible)
{
    return std::make_unique<AppState>(
        AppStateSeams::live(homeDirectory), std::make_unique<SettingsPreferenceStore>(),
        [] { return FullDiskAccessService::checkStatus(); }, homeDirectory, std::move(isWindowVisible));
}

} // namespace tovrel
