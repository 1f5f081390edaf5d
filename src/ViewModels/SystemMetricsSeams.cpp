#include "ViewModels/SystemMetricsSeams.h"

#include "Services/System/SystemMetricsService.h"

#include <QtConcurrent>

#include <memory>

namespace tovrel {

SystemMetricsSeams SystemMetricsSeams::live()
{
    // A serialised object shared by the readings, which the service's own lock keeps apart.
    const auto service = std::make_shared<SystemMetricsService>();
    return {
        .captureDiskSpace =
            [service] { return QtConcurrent::run([service] { return service->captureDiskSpace(); }); },
        .captureCPUMetrics =
            [service] { return QtConcurrent::run([service] { return service->captureCPUMetrics(); }); },
        .captureMemoryMetrics =
            [service] { return QtConcurrent::run([service] { return service->captureMemoryMetrics(); }); },
        .captureThermalLevel =
            [service] { return QtConcurrent::run([service] { return service->captureThermalLevel(); }); },
    };
}

} // namespace tovrel
