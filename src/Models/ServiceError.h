#pragma once

#include <QString>

namespace tovrel {

// A failure a service hands back to its caller: the area it comes from, a code within that area,
// and the sentence shown to the user.
struct ServiceError
{
    // A removal the path safety guard refused; code 1, the guard's sentence as description.
    static inline const QString safetyDomain = QStringLiteral("Tovrel.Safety");
    // A move to the Trash that failed; the system's error number as code (0 when there is none).
    static inline const QString trashDomain = QStringLiteral("Tovrel.Trash");

    QString domain;
    int code = 0;
    QString description;

    friend bool operator==(const ServiceError &, const ServiceError &) = default;
};

} // namespace tovrel
