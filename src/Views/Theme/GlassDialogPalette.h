#pragma once

#include <QObject>
#include <QQuickWindow>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Qt Quick's built-in folder dialog takes its colours from the window, in the light palette of the
// desktop, and draws its path bar on white. This gives it the dark glass colours of our menus. Qt makes the dialog's popup when the
// dialog first opens, as a child of its window, so this runs right after open(), before it is drawn.
class GlassDialogPalette : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Every built-in folder dialog shown in the window.
    Q_INVOKABLE static void applyToFolderDialogs(QQuickWindow *window);
};

} // namespace tovrel
