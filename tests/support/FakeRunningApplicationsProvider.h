#pragma once

#include "Platform/RunningApplications.h"

#include <QList>

#include <utility>

namespace tovrel::test {

// A fixed list of running applications; quit requests are recorded and answered with `acceptsQuit`,
// never sent anywhere.
class FakeRunningApplicationsProvider : public RunningApplicationsProvider
{
public:
    explicit FakeRunningApplicationsProvider(QList<RunningApplication> applications = {})
        : applications(std::move(applications))
    {}

    QList<RunningApplication> runningApplications() const override { return applications; }

    bool terminate(const ProcessIdentity &expected, bool force) const override
    {
        quitRequests.append({expected.pid, force});
        expectedIdentities.append(expected);
        return acceptsQuit;
    }

    QList<RunningApplication> applications;
    bool acceptsQuit = true;
    mutable QList<std::pair<qint32, bool>> quitRequests;
    // The identity each quit request was made for, in the same order.
    mutable QList<ProcessIdentity> expectedIdentities;
};

} // namespace tovrel::test
