/*
 * Opens settings panes through an opener looked up at each call, so a replacement takes effect at
 * once, even for engines that already hold the shared instance.
 */
#include "Views/Desktop/SystemSettingsLinks.h"

#include "Services/System/FullDiskAccessService.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace tovrel {

namespace {

// A plain pointer, neither owned nor tracked: the replacement must outlive its use here or be
// reset to nullptr first.
SettingsLinkOpener *replacementOpener = nullptr;

} // namespace

SettingsLinkOpener &SystemSettingsLinks::opener()
{
    return replacementOpener ? *replacementOpener : SettingsLinkOpener::desktop();
}

SystemSettingsLinks *SystemSettingsLinks::create(QQmlEngine *, QJSEngine *)
{
    SystemSettingsLinks *instance = &shared();
    // Without this the QML engine would take ownership and delete an instance that C++ callers and
    // other engines share.
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

SystemSettingsLinks &SystemSettingsLinks::shared()
{
    // Goes with the application.
    static auto *links = new SystemSettingsLinks(QCoreApplication::instance());
    return *links;
}

void SystemSettingsLinks::replaceOpener(SettingsLinkOpener *replacement)
{
    replacementOpener = replacement;
}

void SystemSettingsLinks::openFullDiskAccess()
{
    FullDiskAccessService::openFullDiskAccessSettings(opener());
}

void SystemSettingsLinks::openLoginItems()
{
    FullDiskAccessService::openLoginItemsSettings(opener());
}

} // namespace tovrel
