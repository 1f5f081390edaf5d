#pragma once

// The application state, its view models, the update wrapper and the menu commands live in tovrel_app,
// which has no Qml; these declarations register them with the Tovrel QML module from here. They are
// made by main (the view models by the application state), never by QML.

#include "App/AppCommands.h"
#include "App/AppState.h"
#include "App/AppUpdater.h"
#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/KeyedListModelBase.h"
#include "ViewModels/LargeFilesViewModel.h"
#include "ViewModels/MovesInProgress.h"
#include "ViewModels/OverviewViewModel.h"
#include "ViewModels/UnusedAppsViewModel.h"

#include <QtQml/qqml.h>

namespace tovrel::registrations {

struct AppStateRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::AppState)
    QML_NAMED_ELEMENT(AppState)
    QML_UNCREATABLE("Made by main.")
};

struct AppUpdaterRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::AppUpdater)
    QML_NAMED_ELEMENT(AppUpdater)
    QML_UNCREATABLE("Made by main.")
};

struct AppCommandsRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::AppCommands)
    QML_NAMED_ELEMENT(AppCommands)
    QML_UNCREATABLE("Made by main.")
};

struct DiagnosticsViewModelRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::DiagnosticsViewModel)
    QML_NAMED_ELEMENT(DiagnosticsViewModel)
    QML_UNCREATABLE("Made by the application state.")
};

struct OverviewViewModelRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::OverviewViewModel)
    QML_NAMED_ELEMENT(OverviewViewModel)
    QML_UNCREATABLE("Made by the application state.")
};

struct UnusedAppsViewModelRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::UnusedAppsViewModel)
    QML_NAMED_ELEMENT(UnusedAppsViewModel)
    QML_UNCREATABLE("Made by the application state.")
};

struct LargeFilesViewModelRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::LargeFilesViewModel)
    QML_NAMED_ELEMENT(LargeFilesViewModel)
    QML_UNCREATABLE("Made by the application state.")
};

struct KeyedListModelRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::KeyedListModelBase)
    QML_NAMED_ELEMENT(KeyedListModel)
    QML_UNCREATABLE("Made by its view model.")
};

struct MovesInProgressRegistration
{
    Q_GADGET
    QML_FOREIGN(tovrel::MovesInProgress)
    QML_NAMED_ELEMENT(MovesInProgress)
    QML_UNCREATABLE("Made by the application state.")
};

} // namespace tovrel::registrations
