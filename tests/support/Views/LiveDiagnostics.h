#pragma once

#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/MovesInProgress.h"

#include <QObject>
#include <QString>

namespace tovrel::test {

// A diagnostics view model sampling this machine every 2 seconds, as if its window were shown, with
// the launch agents of `home`, where it writes two startup helpers of its own.
class LiveDiagnostics : public QObject
{
public:
    LiveDiagnostics(const QString &home, QObject *parent);

    MovesInProgress moves;
    DiagnosticsViewModel viewModel;
};

} // namespace tovrel::test
