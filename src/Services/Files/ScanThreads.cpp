#include "Services/Files/ScanThreads.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>

namespace tovrel::ScanThreads {

QThreadPool &pool()
{
    static QThreadPool *const shared = [] {
        // Never destroyed: a scan still stopping at exit may hold it.
        auto *made = new QThreadPool;
        made->setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
        return made;
    }();
    return *shared;
}

} // namespace tovrel::ScanThreads
