// The main window as the program shows it, on $HOME, timed from the start of the process: its first frame,
// the full scan's result, then section switches (from the switch to the next frame drawn) while the scan
// runs and once idle; then, when asked, rescans with the resident size after each. One figure a line on
// standard output: its name and milliseconds (or KiB), and for a switch the section switched to.

#include "../ResidentSize.h"
#include "BenchWindow.h"

#include "Platform/SystemTimeZone.h"

#include <QGuiApplication>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <functional>

Q_IMPORT_QML_PLUGIN(TovrelPlugin)

using namespace tovrel;
using namespace tovrel::bench;

int main(int argc, char *argv[])
{
    sinceProcessStart();
    SystemTimeZone::keepForThisRun();
    QGuiApplication application(argc, argv);
    BenchWindow::prepareApplication();

    BenchWindow shown;
    AppState *appState = &shown.state();
    QQuickWindow *window = shown.window();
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
    QObject::connect(appState, &AppState::isRunningInitialScanChanged, [&] {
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
