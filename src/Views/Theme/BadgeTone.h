#pragma once

#include "Models/HealthSeverity.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The colour roles of a status badge. QML reaches enum keys only when they begin with a capital.
class BadgeTone : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    enum Tone {
        Healthy,
        Advisory,
        Warning,
        Critical,
        Neutral,
        Accent,
    };
    Q_ENUM(Tone)

    using QObject::QObject;

    static Tone forSeverity(HealthSeverity severity);

    // The role named like a HealthSeverity raw value (0 healthy … 3 critical); neutral for any other.
    Q_INVOKABLE static tovrel::BadgeTone::Tone fromSeverity(int severityRawValue);
};

} // namespace tovrel
