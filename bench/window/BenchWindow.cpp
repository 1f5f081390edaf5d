#include "BenchWindow.h"

#include "App/BuildSettings.h"
#include "App/LiveAppState.h"
#include "Views/Desktop/WindowVisibility.h"
#include "Views/ViewEnvironment.h"
#include "Views/Workspace/MainWindowLoader.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <time.h>
#include <unistd.h>

#include <atomic>

namespace tovrel::bench {

qint64 sinceProcessStart()
{
    static const qint64 startedMs = [] {
        QFile stat(QStringLiteral("/proc/self/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            return qint64(0);
        const QByteArray line = stat.readAll();
        // Fields after the command's closing parenthesis; the start time is the 22nd field.
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        return fields.value(19).toLongLong() * 1000 / sysconf(_SC_CLK_TCK);
    }();
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000 - startedMs;
}

void report(const QString &figure, qint64 value, const QString &what)
{
    QTextStream out(stdout);
    out << figure << ' ' << value;
    if (!what.isEmpty()) {
        out << ' ' << what;
    }
    out << Qt::endl;
}

void timeNextFrame(QQuickWindow *window, qint64 from, std::function<void(qint64)> then)
{
    auto drawnAt = std::make_shared<std::atomic<qint64>>(0);
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [drawnAt] { drawnAt->store(sinceProcessStart()); },
        Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [drawnAt, from, then] { then(drawnAt->load() - from); },
        Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void BenchWindow::prepareApplication()
{
    QGuiApplication::setApplicationName(QStringLiteral("Tovrel"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tovrel"));
    ViewEnvironment::prepareApplication();
}

BenchWindow::BenchWindow()
    : m_state(makeLiveAppState(QDir::homePath(), &isAnyApplicationWindowShowing)),
      m_updater(std::make_unique<NullUpdateController>(), BuildSettings::updatePublicKey()),
      m_commands(m_updater,
                 HelpLink::forBaseAddresses(BuildSettings::websiteURL(), BuildSettings::issueTrackerURL()),
                 m_browser)
{
    ViewEnvironment::prepareEngine(m_engine);
    m_window = loadMainWindow(m_engine, {m_state.get(), &m_updater, &m_commands});
}

} // namespace tovrel::bench
