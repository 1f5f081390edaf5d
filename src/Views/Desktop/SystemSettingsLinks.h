#pragma once

#include "Platform/SettingsLinkOpener.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace tovrel {

// Opens panes of the system settings from the screens, through the quiet opener: a link that no
// handler on this machine knows opens nothing. One shared instance serves every screen (onboarding,
// settings, the Speed section and the activity sheet), from QML as the SystemSettingsLinks singleton
// and from C++ as shared(); tests hand it a recording opener.
class SystemSettingsLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The engine's instance: the shared one, which the engine does not own.
    static SystemSettingsLinks *create(QQmlEngine *, QJSEngine *);
    static SystemSettingsLinks &shared();

    // Sends the links to `replacement` (a test's recorder) instead of the desktop; nullptr brings back
    // the desktop's opener. The caller keeps ownership.
    static void replaceOpener(SettingsLinkOpener *replacement);
    // The opener the links go through, for the fixes that open a settings link themselves.
    static SettingsLinkOpener &opener();

    Q_INVOKABLE void openFullDiskAccess();
    Q_INVOKABLE void openLoginItems();
};

} // namespace tovrel
