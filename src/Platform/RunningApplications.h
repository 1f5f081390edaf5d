#pragma once

#include "Platform/ProcessSignaller.h"
#include "Platform/ProcessStatReader.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace tovrel {

// One application the user has running.
struct RunningApplication
{
    qint32 processIdentifier = 0;
    QString localizedName;
    QString bundleIdentifier;
    QString bundlePath;
    QString executablePath;
    // An application with a window in the dock, not a background agent.
    bool isRegularActivationPolicy = true;
    bool isFinishedLaunching = true;
    std::optional<QDateTime> launchDate;

    bool operator==(const RunningApplication &) const = default;
};

// The running applications, and the quit request to one of them.
class RunningApplicationsProvider
{
public:
    virtual ~RunningApplicationsProvider() = default;

    virtual QList<RunningApplication> runningApplications() const = 0;

    // Asks the application to quit: politely (SIGTERM) or forced (SIGKILL), only while its process is
    // still the one expected (the one the user was shown). Whether it was delivered.
    virtual bool terminate(const ProcessIdentity &expected, bool force) const = 0;
};

// The processes of this user whose executable lies in an application bundle
// ("NAME.app/Contents/MacOS/..."), found in the proc tree below an injectable root. Name and bundle
// identifier come from the bundle's information property list, the launch date from the process's start.
class ProcRunningApplicationsProvider : public RunningApplicationsProvider
{
public:
    explicit ProcRunningApplicationsProvider(QString procRoot = QStringLiteral("/proc"));
    ProcRunningApplicationsProvider(QString procRoot, qint32 ownPid, quint32 ownUserId);

    // In the order of their process ids.
    QList<RunningApplication> runningApplications() const override;

    // Only a running application of this user is signalled; see ProcessSignaller for the other checks,
    // made on the process pinned for the signal.
    bool terminate(const ProcessIdentity &expected, bool force) const override;

private:
    std::optional<RunningApplication> application(qint32 pid, std::optional<qint64> bootTime) const;

    QString m_procRoot;
    ProcessStatReader m_reader;
    ProcessSignaller m_signaller;
    quint32 m_ownUserId;
};

} // namespace tovrel
