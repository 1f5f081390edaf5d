/*
 * Shows a path in its folder by a D-Bus call and falls back to opening that folder through the URL
 * opener, either at once without a bus connection or later when the reply is an error. Opening a
 * file uses the same opener directly.
 */
#include "Views/Desktop/DesktopFileManager.h"

#include "Models/PathComponents.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>

namespace tovrel {

namespace {

void openWithDesktop(const QUrl &url)
{
    QDesktopServices::openUrl(url);
}

} // namespace

DesktopFileManager::DesktopFileManager(QObject *parent) : FileManager(parent), m_openUrl(openWithDesktop) {}

DesktopFileManager::DesktopFileManager(QDBusConnection bus, UrlOpener openUrl, QObject *parent)
    : FileManager(parent), m_bus(std::move(bus)), m_openUrl(std::move(openUrl))
{}

QDBusConnection DesktopFileManager::bus()
{
    // The default constructor leaves the bus empty, so creating the object makes no connection; a
    // bus passed in is used as it is.
    if (!m_bus) {
        m_bus = QDBusConnection::sessionBus();
    }
    return *m_bus;
}

void DesktopFileManager::reveal(const QString &path)
{
    // Split as text: Qt's file names take a path longer than 32,767 characters apart wrongly.
    const QUrl folder = QUrl::fromLocalFile(deletingLastPathComponent(path));
    const QDBusConnection connection = bus();
    if (!connection.isConnected()) {
        m_openUrl(folder);
        return;
    }
    QDBusMessage showItems = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes URIs rather than paths, so the path is encoded, a space becoming %20.
    showItems << QStringList{QString::fromUtf8(QUrl::fromLocalFile(path).toEncoded())} << QString();
    auto *watcher = new QDBusPendingCallWatcher(connection.asyncCall(showItems), this);
    // The reply arrives after reveal has returned, so the folder is captured by value.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, folder](QDBusPendingCallWatcher *call) {
        if (call->isError()) {
            m_openUrl(folder);
        }
        // Deleted later because the watcher is still emitting this signal.
        call->deleteLater();
    });
}

void DesktopFileManager::open(const QString &path)
{
    m_openUrl(QUrl::fromLocalFile(path));
}

} // namespace tovrel
