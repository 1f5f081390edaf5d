#pragma once

#include "Views/Desktop/FileManager.h"

#include <QDBusConnection>
#include <QUrl>

#include <functional>
#include <optional>

namespace tovrel {

// The desktop's file manager: reveals through the freedesktop FileManager1 service on the session bus,
// asynchronously so a slow or absent file manager never holds up the window, and opens the containing
// folder where that call fails; opens files through QDesktopServices.
class DesktopFileManager final : public FileManager
{
    Q_OBJECT

public:
    using UrlOpener = std::function<void(const QUrl &)>;

    // The session bus, reached at the first reveal, and QDesktopServices.
    explicit DesktopFileManager(QObject *parent = nullptr);
    DesktopFileManager(QDBusConnection bus, UrlOpener openUrl, QObject *parent = nullptr);

    void reveal(const QString &path) override;
    void open(const QString &path) override;

private:
    QDBusConnection bus();

    std::optional<QDBusConnection> m_bus;
    UrlOpener m_openUrl;
};

} // namespace tovrel
