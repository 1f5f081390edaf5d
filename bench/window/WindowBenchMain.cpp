// The main window as the program shows it, on $HOME, timed from the start of the process: its first frame,
// the full scan's result, then section switches (from the switch to the next frame drawn) while the scan
// runs and once idle; then, when asked, rescans with the resident size after each. One figure a line on
// standard output: its name and milliseconds (or KiB), and for a switch the section switched to.

#include "../ResidentSize.h"

#include "App/AppCommands.h"
#include "App/AppUpdater.h"
#include "App/BuildSettings.h"
#include "App/LiveAppState.h"
#include "Platform/SystemTimeZone.h"
#include "Views/Desktop/DesktopServicesLinkOpener.h"
#include "Views/Desktop/WindowVisibility.h"
#include "Views/MainWindowLoader.h"
#include "Views/ViewEnvironment.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <time.h>
#include <unistd.h>

#include <atomic>
#include <functional>

Q_IMPORT_QML_PLUGIN(TovrelPlugin)

namespace {

using namespace tovrel;

// Milliseconds since the kernel started this process (its start time has the clock tick's resolution).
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

void report(const char *figure, qint64 milliseconds, const QString &what = QString())
{
    QTextStream out(stdout);
    out << figure << ' ' << milliseconds;
    if (!what.isEmpty())
        out << ' ' << what;
    out << Qt::endl;
}

// Calls `then` with the time from `from` to the window's next frame.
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

} // namespace

int main(int argc, char *argv[])
{
    sinceProcessStart();
    SystemTimeZone::keepForThisRun();
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tovrel"));
    QGuiApplication::setOrganizationName(QStringLiteral("Tovrel"));
    ViewEnvironment::prepareApplication();

    const std::unique_ptr<AppState> appState =
        makeLiveAppState(QDir::homePath(), &isAnyApplicationWindowShowing);
    AppUpdater updater(std::make_unique<NullUpdateController>(), BuildSettings::updatePublicKey());
    DesktopServicesLinkOpener browser;
    AppCommands commands(
        updater, HelpLink::forBaseAddresses(BuildSettings::websiteURL(), BuildSettings::issueTrackerURL()),
        browser);

    QQmlApplicationEngine engine;
    ViewEnvironment::prepareEngine(engine);
    QQuickWindow *window = loadMainWindow(engine, {appState.get(), &updater, &commands});
    if (!window)
        return 1;

    // Away and back, from Home: each switch is timed to the frame that first shows the new page. Apps
    // comes only in the idle round, where it is the one first visit.
    const QStringList sections{QStringLiteral("diagnostics"), QStringLiteral("overview"),
                               QStringLiteral("largeFiles"),  QStringLiteral("overview"),
                               QStringLiteral("junk"),        QStringLiteral("overview"),
                               QStringLiteral("unusedApps"),  QStringLiteral("overview")};
    auto switchAll = std::make_shared<std::function<void(int, const char *, std::function<void()>)>>();
    *switchAll = [&, switchAll](int next, const char *figure, std::function<void()> done) {
        const bool isScanning = QByteArray(figure) == "switch-scanning";
        if (next == sections.size() || (isScanning && sections[next] == QStringLiteral("unusedApps"))) {
            done();
            return;
        }
        // The new page is made during the switch; a frame drawn meanwhile is an older one.
        const qint64 from = sinceProcessStart();
        appState->navigate(sections[next]);
        timeNextFrame(window, from, [&, switchAll, next, figure, done](qint64 milliseconds) {
            report(figure, milliseconds, sections[next]);
            QTimer::singleShot(1000,
                               [switchAll, next, figure, done] { (*switchAll)(next + 1, figure, done); });
        });
    };

    timeNextFrame(window, 0, [&](qint64 milliseconds) {
        report("first-frame", milliseconds);
        // While the scan runs: the first switches, shortly after the first frame.
        QTimer::singleShot(200, [&] {
            if (appState->isRunningInitialScan())
                (*switchAll)(0, "switch-scanning", [] {});
        });
    });
    // With a count as argument, that many full scans follow the switches, each reporting the resident size.
    const int rescans = argc > 1 ? QByteArray(argv[1]).toInt() : 0;
    int scansEnded = 0;
    QObject::connect(appState.get(), &AppState::isRunningInitialScanChanged, [&] {
        if (appState->isRunningInitialScan())
            return;
        ++scansEnded;
        if (scansEnded == 1) {
            report("result", sinceProcessStart());
            // Once idle, the same switches again, then the rescans or the end.
            QTimer::singleShot(8000, [&] {
                (*switchAll)(0, "switch-idle", [&] {
                    if (rescans == 0)
                        QGuiApplication::quit();
                    else
                        appState->startFullScan(true);
                });
            });
            return;
        }
        report("resident-kib", bench::residentKiB());
        if (scansEnded > rescans)
            QGuiApplication::quit();
        else
            appState->startFullScan(true);
    });
    return QGuiApplication::exec();
}
