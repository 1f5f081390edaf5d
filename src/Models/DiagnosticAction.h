#pragma once

#include "Models/DiagnosticActionKind.h"

#include <QString>
#include <QUuid>

namespace tovrel {

// One button of a finding. Every action made gets a new identifier.
struct DiagnosticAction
{
    QUuid id = QUuid::createUuid();
    QString title{};
    QString systemImage{}; // symbol image name
    bool isDestructive = false;
    DiagnosticActionKind kind{};
};

} // namespace tovrel
