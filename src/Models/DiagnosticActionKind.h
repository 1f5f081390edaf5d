#pragma once

#include "Models/LaunchAgentItem.h"

#include <QList>
#include <QString>

#include <variant>

namespace tovrel {

// The cases of what a finding's button does, each with its payload.
namespace DiagnosticActionKindCase {

// Quit one process, politely or by force.
struct QuitProcess
{
    qint32 pid = 0;
    QString name{};
    bool force = false;
};

// Quit an application group.
struct QuitProcessGroup
{
    QList<qint32> pids{};
    QString name{};
    bool force = false;
};

// Show the location in the file manager.
struct RevealURL
{
    QString url{};
};

// Show the launch agent.
struct InspectLaunchAgent
{
    LaunchAgentItem agent{};
};

// Open the Files section.
struct OpenLargeFiles
{
};

// Open the Apps section.
struct OpenUnusedApps
{
};

// Open the Login Items settings.
struct OpenLoginItemsSettings
{
};

} // namespace DiagnosticActionKindCase

using DiagnosticActionKind =
    std::variant<DiagnosticActionKindCase::QuitProcess, DiagnosticActionKindCase::QuitProcessGroup,
                 DiagnosticActionKindCase::RevealURL, DiagnosticActionKindCase::InspectLaunchAgent,
                 DiagnosticActionKindCase::OpenLargeFiles, DiagnosticActionKindCase::OpenUnusedApps,
                 DiagnosticActionKindCase::OpenLoginItemsSettings>;

} // namespace tovrel
