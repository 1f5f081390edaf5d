#pragma once

#include "Models/DiagnosticAction.h"
#include "Models/HealthSeverity.h"

#include <QList>
#include <QString>

namespace tovrel {

// One plain-language finding about the machine, with the buttons that act on it.
struct DiagnosticCard
{
    QString id{}; // chosen by the analyzer for the kind of finding
    QString title{};
    QString summary{};
    QString plainEnglishDetail{};
    HealthSeverity severity = HealthSeverity::healthy;
    QString categorySymbol{}; // symbol image name
    QList<DiagnosticAction> actions{};
};

} // namespace tovrel
