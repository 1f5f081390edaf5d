#include "support/QueuedEvents.h"

#include <QCoreApplication>
#include <QEvent>

namespace tovrel::test {

void processQueuedEvents()
{
    constexpr int rounds = 10;
    for (int round = 0; round < rounds; ++round) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace tovrel::test
