// A click on the order button of the Files and Apps pages in the main window, on $HOME, as the program
// shows it: after the full scan, each page is shown, one frame is drawn with nothing changed, and its
// order button is stepped three times (largest first, longest unused, by name, and round again), each
// step timed from the click to the next frame drawn; then its grid is scrolled down a row at a time as
// often, the tiles coming into sight made as they do. Old files of any size count, so that a home of
// thousands of small files fills the page. One line a step on standard output, tab-separated:
// `still-files`, `order-files`, `scroll-files`, then the same of `apps`, the number of tiles, and the
// milliseconds of each stage (see FrameStages.h). An argument gives another number of steps a page.

#include "BenchWindow.h"
#include "FrameStages.h"

#include "Platform/SystemTimeZone.h"
#include "Views/LargeFiles/LargeFilesPresenter.h"
#include "Views/UnusedApps/UnusedAppsPresenter.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <algorithm>
#include <functional>

Q_IMPORT_QML_PLUGIN(TovrelPlugin)

using namespace tovrel;
using namespace tovrel::bench;

namespace {

// Time for a page to come in, and for a step's animations to settle, before the next click.
constexpr int settleMs = 1500;

// One page's order button: shows the page, then clicks it `steps` times, each timed to its next frame.
struct OrderSteps
{
    QString section;
    QString page;                            // "files" or "apps"
    std::function<ShelfItemModel *()> tiles; // none until the page exists
    std::function<void()> click;
    std::function<QQuickItem *()> grid; // the page's shelf grid
};

// Makes the change after the page settled, and reports the stages of the frame that follows.
void timeStep(BenchWindow &shown, const OrderSteps &page, const QString &figure,
              const std::function<void()> &change, const std::function<void()> &done)
{
    QTimer::singleShot(settleMs, [&shown, page, figure, change, done] {
        const ShelfItemModel *tiles = page.tiles();
        timeFrameStages(shown.window(), [page, figure, tiles, done](const FrameStages &stages) {
            reportStages(figure + QLatin1Char('-') + page.page, tiles ? tiles->count() : 0, stages);
            done();
        });
        change();
    });
}

void stepEach(BenchWindow &shown, const OrderSteps &page, const QString &figure,
              const std::function<void()> &change, int steps, const std::function<void()> &done)
{
    if (steps == 0) {
        done();
        return;
    }
    timeStep(shown, page, figure, change, [&shown, page, figure, change, steps, done] {
        stepEach(shown, page, figure, change, steps - 1, done);
    });
}

// One row further down, as far as the grid goes.
void scrollARow(QQuickItem *grid)
{
    if (!grid)
        return;
    const qreal bottom =
        grid->property("contentHeight").toReal() + grid->property("bottomMargin").toReal() - grid->height();
    const qreal next = grid->property("contentY").toReal() + grid->property("cellHeight").toReal();
    grid->setProperty("contentY", std::min(next, bottom));
}

// A frame of the page with nothing changed, then its order steps and its scroll steps.
void timePage(BenchWindow &shown, const OrderSteps &page, int steps, const std::function<void()> &done)
{
    shown.state().navigate(page.section);
    QQuickWindow *window = shown.window();
    timeStep(
        shown, page, QStringLiteral("still"), [window] { window->update(); },
        [&shown, page, steps, done] {
            stepEach(shown, page, QStringLiteral("order"), page.click, steps, [&shown, page, steps, done] {
                stepEach(
                    shown, page, QStringLiteral("scroll"), [page] { scrollARow(page.grid()); }, steps, done);
            });
        });
}

template <typename Presenter> Presenter *presenterIn(QQuickWindow *window)
{
    return window->findChild<Presenter *>();
}

// The order button of the page whose presenter is a Presenter.
template <typename Presenter>
OrderSteps orderStepsOf(BenchWindow &shown, const QString &section, const QString &page)
{
    return {section, page,
            [&shown]() -> ShelfItemModel * {
                Presenter *page = presenterIn<Presenter>(shown.window());
                return page ? page->items() : nullptr;
            },
            [&shown] {
                if (Presenter *page = presenterIn<Presenter>(shown.window()))
                    page->nextSort();
            },
            [&shown]() -> QQuickItem * {
                const Presenter *page = presenterIn<Presenter>(shown.window());
                return page && page->parent()
                           ? page->parent()->template findChild<QQuickItem *>(QStringLiteral("grid"))
                           : nullptr;
            }};
}

} // namespace

int main(int argc, char *argv[])
{
    SystemTimeZone::keepForThisRun();
    QGuiApplication application(argc, argv);
    BenchWindow::prepareApplication();

    // More steps than the three orders, for a profile.
    const int steps = argc > 1 ? std::max(QByteArray(argv[1]).toInt(), 1) : 3;
    BenchWindow shown;
    if (!shown.window())
        return 1;
    shown.state().largeFilesViewModel()->setMinSizeMB(0);
    // Bundles just copied count as just installed: only "never opened" shows them at once.
    shown.state().unusedAppsViewModel()->setAge(UnusedAge::neverOpened);

    const OrderSteps files =
        orderStepsOf<LargeFilesPresenter>(shown, QStringLiteral("largeFiles"), QStringLiteral("files"));
    const OrderSteps apps =
        orderStepsOf<UnusedAppsPresenter>(shown, QStringLiteral("unusedApps"), QStringLiteral("apps"));

    bool started = false;
    QObject::connect(&shown.state(), &AppState::isRunningInitialScanChanged, [&] {
        if (shown.state().isRunningInitialScan() || started)
            return;
        started = true;
        reportStagesHeader();
        timePage(shown, files, steps, [&] { timePage(shown, apps, steps, [] { QGuiApplication::quit(); }); });
    });
    return QGuiApplication::exec();
}
