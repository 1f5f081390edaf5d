// A click on the order button of the Files and Apps pages in the main window, on $HOME, as the program
// shows it: after the full scan, each page is shown and its order button stepped three times (largest
// first, longest unused, by name, and round again), each step timed from the click to the next frame
// drawn. Old files of any size count, so that a home of thousands of small files fills the page. One
// figure a line on standard output: `order-files` or `order-apps`, the number of tiles and the
// milliseconds.

#include "BenchWindow.h"

#include "Platform/SystemTimeZone.h"
#include "Views/LargeFiles/LargeFilesPresenter.h"
#include "Views/UnusedApps/UnusedAppsPresenter.h"

#include <QGuiApplication>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <functional>

Q_IMPORT_QML_PLUGIN(TovrelPlugin)

using namespace tovrel;
using namespace tovrel::bench;

namespace {

// Time for a page to come in, and for a step's animations to settle, before the next click.
constexpr int settleMs = 1500;
constexpr int stepsPerPage = 3;

// One page's order button: shows the page, then clicks it `steps` times, each timed to its next frame.
struct OrderSteps
{
    QString section;
    QString figure;
    std::function<ShelfItemModel *()> tiles; // none until the page exists
    std::function<void()> click;
};

void stepOrders(BenchWindow &shown, const OrderSteps &page, int steps, const std::function<void()> &done)
{
    if (steps == 0) {
        done();
        return;
    }
    QTimer::singleShot(settleMs, [&shown, page, steps, done] {
        const ShelfItemModel *tiles = page.tiles();
        const qint64 from = sinceProcessStart();
        page.click();
        timeNextFrame(shown.window(), from, [&shown, page, steps, done, tiles](qint64 milliseconds) {
            report(page.figure + QLatin1Char(' ') + QString::number(tiles ? tiles->count() : 0),
                   milliseconds);
            stepOrders(shown, page, steps - 1, done);
        });
    });
}

template <typename Presenter> Presenter *presenterIn(QQuickWindow *window)
{
    return window->findChild<Presenter *>();
}

// The order button of the page whose presenter is a Presenter.
template <typename Presenter>
OrderSteps orderStepsOf(BenchWindow &shown, const QString &section, const QString &figure)
{
    return {section, figure,
            [&shown]() -> ShelfItemModel * {
                Presenter *page = presenterIn<Presenter>(shown.window());
                return page ? page->items() : nullptr;
            },
            [&shown] {
                if (Presenter *page = presenterIn<Presenter>(shown.window()))
                    page->nextSort();
            }};
}

} // namespace

int main(int argc, char *argv[])
{
    SystemTimeZone::keepForThisRun();
    QGuiApplication application(argc, argv);
    BenchWindow::prepareApplication();

    BenchWindow shown;
    if (!shown.window())
        return 1;
    shown.state().largeFilesViewModel()->setMinSizeMB(0);
    // Bundles just copied count as just installed: only "never opened" shows them at once.
    shown.state().unusedAppsViewModel()->setAge(UnusedAge::neverOpened);

    const OrderSteps files =
        orderStepsOf<LargeFilesPresenter>(shown, QStringLiteral("largeFiles"), QStringLiteral("order-files"));
    const OrderSteps apps =
        orderStepsOf<UnusedAppsPresenter>(shown, QStringLiteral("unusedApps"), QStringLiteral("order-apps"));

    bool started = false;
    QObject::connect(&shown.state(), &AppState::isRunningInitialScanChanged, [&] {
        if (shown.state().isRunningInitialScan() || started)
            return;
        started = true;
        shown.state().navigate(files.section);
        stepOrders(shown, files, stepsPerPage, [&] {
            shown.state().navigate(apps.section);
            stepOrders(shown, apps, stepsPerPage, [] { QGuiApplication::quit(); });
        });
    });
    return QGuiApplication::exec();
}
