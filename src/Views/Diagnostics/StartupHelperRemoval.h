#pragma once

#include "Models/LaunchAgentItem.h"
#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/MovesInProgress.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace tovrel {

// What removing a startup helper from the Speed section reaches. Every part may be gone by the time
// the removal ends: the page that started it may have been left meanwhile.
struct StartupHelperRemoval
{
    QPointer<DiagnosticsViewModel> viewModel;
    // The application's moves under way, so that a quit waits for the removal.
    QPointer<MovesInProgress> moves;
    // Told of a helper moved to the Trash, through its invokable
    // startupHelperRemoved(QString name, QVariant trashedItem) (a TrashedItemGadget), to offer put back.
    QPointer<QObject> receiver;
};

// Unloads the helper and moves its property list to the Trash through the view model, holding a move
// meanwhile. When an item came back, the view model's status text is cleared (the receiver reports the
// removal instead) and the receiver is given the helper's friendly name and the item. Runs on its own
// once started; it holds nothing of the page.
QCoro::Task<> removeStartupHelper(StartupHelperRemoval removal, LaunchAgentItem agent);

} // namespace tovrel
