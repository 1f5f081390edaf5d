#pragma once

#include "Models/NavigationSection.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tovrel {

// One button of the dock: its section, title and icon, the key its frame is kept under, and the badge
// with the bytes waiting for review there.
struct DockEntry
{
    Q_GADGET
    QML_VALUE_TYPE(dockEntry)
    Q_PROPERTY(QString section MEMBER section CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString frameKey MEMBER frameKey CONSTANT)
    Q_PROPERTY(QString badge MEMBER badge CONSTANT)
    Q_PROPERTY(QString accessibleDescription MEMBER accessibleDescription CONSTANT)

public:
    QString section; // the raw value
    QString title;
    QString icon;
    // "bin" for Junk, which the removed items fly into; the section's raw value for the others.
    QString frameKey;
    // Empty when there is no badge.
    QString badge;
    // The badge followed by " to review", or empty.
    QString accessibleDescription;

    bool operator==(const DockEntry &) const = default;

    // `waitingBytes` is the total behind the badge (0 while its scan runs).
    static DockEntry of(NavigationSection section, qint64 waitingBytes);
};

// The badge of a total: none below 1 byte, else the byte count as text.
std::optional<QString> badgeText(qint64 waitingBytes);

} // namespace tovrel
