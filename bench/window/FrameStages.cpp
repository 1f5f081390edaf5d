#include "FrameStages.h"

#include "BenchWindow.h"

#include <QAbstractEventDispatcher>
#include <QEvent>
#include <QTextStream>

#include <atomic>
#include <ctime>
#include <memory>

namespace tovrel::bench {

namespace {

qint64 threadProcessorUs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1'000'000 + now.tv_nsec / 1'000;
}

// The stages as the two threads write them.
struct SharedStages
{
    qint64 from = 0;
    qint64 fromProcessorUs = 0; // main thread
    qint64 changeProcessorUs = -1;
    std::atomic<qint64> idle = -1;
    std::atomic<qint64> requested = -1;
    std::atomic<qint64> polished = -1;
    std::atomic<qint64> synced = -1;
    std::atomic<qint64> swapped = -1;

    // Marks the stage once, and only after the one before it (if any): a frame already under way when
    // the change came is not the one that shows it. Whether this call marked it.
    bool mark(std::atomic<qint64> &stage, const std::atomic<qint64> *after = nullptr)
    {
        if (after && after->load() < 0) {
            return false;
        }
        qint64 unmarked = -1;
        return stage.compare_exchange_strong(unmarked, sinceProcessStart() - from);
    }

    FrameStages taken() const { return {idle, requested, polished, synced, swapped, changeProcessorUs}; }
};

// The window's first update request after the change: the render loop lays out and syncs in its handler.
class UpdateRequestWatch : public QObject
{
public:
    UpdateRequestWatch(QQuickWindow *window, std::shared_ptr<SharedStages> stages)
        : QObject(window), m_stages(std::move(stages))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::UpdateRequest) {
            m_stages->mark(m_stages->requested, &m_stages->idle);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::shared_ptr<SharedStages> m_stages;
};

qint64 between(qint64 from, qint64 to)
{
    return from < 0 || to < 0 ? -1 : to - from;
}

} // namespace

qint64 FrameStages::mainThread() const
{
    const qint64 frame = between(requested, synced);
    return idle < 0 || frame < 0 ? -1 : idle + frame;
}

void timeFrameStages(QQuickWindow *window, std::function<void(const FrameStages &)> then)
{
    auto stages = std::make_shared<SharedStages>();
    stages->from = sinceProcessStart();
    stages->fromProcessorUs = threadProcessorUs();
    auto *watch = new UpdateRequestWatch(window, stages);
    auto connections = std::make_shared<QList<QMetaObject::Connection>>();
    // Each stage comes again in later frames: only the first after the one before it counts.
    *connections << QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, window,
        [stages] {
            if (stages->mark(stages->idle)) {
                stages->changeProcessorUs = threadProcessorUs() - stages->fromProcessorUs;
            }
        },
        Qt::DirectConnection);
    *connections << QObject::connect(window, &QQuickWindow::afterAnimating, window,
                                     [stages] { stages->mark(stages->polished, &stages->idle); });
    *connections << QObject::connect(
        window, &QQuickWindow::afterSynchronizing, window,
        [stages] { stages->mark(stages->synced, &stages->polished); }, Qt::DirectConnection);
    *connections << QObject::connect(
        window, &QQuickWindow::frameSwapped, window,
        [window, stages, watch, connections, then] {
            if (!stages->mark(stages->swapped, &stages->synced)) {
                return;
            }
            QMetaObject::invokeMethod(
                window,
                [stages, watch, connections, then] {
                    delete watch;
                    for (const QMetaObject::Connection &connection : *connections) {
                        QObject::disconnect(connection);
                    }
                    then(stages->taken());
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

namespace {

QString processorMs(qint64 microseconds)
{
    return microseconds < 0 ? QStringLiteral("-1") : QString::number(double(microseconds) / 1000, 'f', 1);
}

} // namespace

void reportStagesHeader()
{
    QTextStream(stdout) << "figure\titems\tmain\tchange\tcpu\tlayout\thandover\tdraw\tframe" << Qt::endl;
}

void reportStages(const QString &figure, int items, const FrameStages &stages)
{
    QTextStream(stdout) << figure << '\t' << items << '\t' << stages.mainThread() << '\t' << stages.idle
                        << '\t' << processorMs(stages.changeProcessorUs) << '\t'
                        << between(stages.requested, stages.polished) << '\t'
                        << between(stages.polished, stages.synced) << '\t'
                        << between(stages.synced, stages.swapped) << '\t' << stages.swapped << Qt::endl;
}

} // namespace tovrel::bench
