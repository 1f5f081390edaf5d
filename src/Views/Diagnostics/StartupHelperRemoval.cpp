/*
 * Runs one helper removal as a coroutine that owns its arguments by value, since they must outlive
 * the caller while it is suspended.
 */
#include "Views/Diagnostics/StartupHelperRemoval.h"

#include "ViewModels/Gadgets/TrashedItemGadget.h"
#include "Views/Diagnostics/StartupHelpers.h"

#include <QVariant>

#include <optional>

namespace tovrel {

QCoro::Task<> removeStartupHelper(StartupHelperRemoval removal, LaunchAgentItem agent)
{
    std::optional<TrashedItem> item;
    {
        // The token lives only in this block, so the move ends before the banner and the receiver
        // are dealt with, and also when no item comes back.
        std::optional<MovesInProgress::Token> move;
        if (removal.moves) {
            move.emplace(removal.moves->begin());
        }
        if (removal.viewModel) {
            item = co_await removal.viewModel->unloadAndTrashLaunchAgent(agent);
        }
    }
    // The pointers are tested again because their objects may have been destroyed during the wait.
    if (item && removal.viewModel) {
        removal.viewModel->setStatusBannerMessage(std::nullopt);
    }
    if (item && removal.receiver) {
        QMetaObject::invokeMethod(removal.receiver, "startupHelperRemoved",
                                  Q_ARG(QString, friendlyName(agent)),
                                  Q_ARG(QVariant, QVariant::fromValue(TrashedItemGadget(*item))));
    }
}

} // namespace tovrel
