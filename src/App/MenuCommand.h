#pragma once

#include <QMetaType>
#include <QString>

namespace tovrel {

// An item of the menu bar as QML shows it.
struct MenuCommand
{
    Q_GADGET
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString shortcut MEMBER shortcut CONSTANT)

public:
    QString title;
    // Portable key text, such as "Ctrl+Alt+Z"; empty when the item has none.
    QString shortcut;
};

} // namespace tovrel
