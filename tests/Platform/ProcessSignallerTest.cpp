#include "Platform/ProcessSignaller.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace tovrel {
namespace {

using test::ChildProcess;

// Every signal here goes to a child this test started, through the real proc tree.
class ProcessSignallerTest : public ::testing::Test
{
protected:
    ProcessIdentity identityOf(const ChildProcess &child) const
    {
        const std::optional<ProcessIdentity> identity = signaller.currentIdentity(child.pid());
        EXPECT_TRUE(identity.has_value());
        return identity.value_or(ProcessIdentity{});
    }

    ProcessSignaller signaller;
    ChildProcess child{QStringLiteral("/bin/sleep"), {QStringLiteral("60")}};
};

TEST_F(ProcessSignallerTest, SignalsTheProcessThatWasSeen)
{
    const ProcessIdentity identity = identityOf(child);
    EXPECT_EQ(identity.pid, child.pid());
    EXPECT_EQ(identity.userId, ::getuid());
    EXPECT_EQ(signaller.send(identity, false), SignalOutcome::delivered);
    EXPECT_EQ(child.waitForSignal(), SIGTERM);
    // Gone and reaped: nothing is left to signal.
    EXPECT_EQ(signaller.send(identity, true), SignalOutcome::processGone);

    ChildProcess second(QStringLiteral("/bin/sleep"), {QStringLiteral("60")});
    EXPECT_EQ(signaller.send(identityOf(second), true), SignalOutcome::delivered);
    EXPECT_EQ(second.waitForSignal(), SIGKILL);
}

TEST_F(ProcessSignallerTest, RefusesEveryOtherProcess)
{
    const ProcessIdentity seen = identityOf(child);
    ProcessIdentity later = seen;
    later.startTicks += 1;
    ProcessIdentity otherUser = seen;
    otherUser.userId += 1;
    const ProcessSignaller asOtherUser(QStringLiteral("/proc"), static_cast<qint32>(::getpid()),
                                       ::getuid() + 1);
    const ProcessSignaller asThatChild(QStringLiteral("/proc"), child.pid(), ::getuid());

    EXPECT_EQ(signaller.send(later, true), SignalOutcome::refusedChangedProcess);
    EXPECT_EQ(signaller.send(otherUser, true), SignalOutcome::refusedOtherUser);
    // The process belongs to another user than the one it was seen with.
    ProcessIdentity claimedByOther = seen;
    claimedByOther.userId = ::getuid() + 1;
    EXPECT_EQ(asOtherUser.send(claimedByOther, true), SignalOutcome::refusedOtherUser);
    EXPECT_EQ(asThatChild.send(seen, true), SignalOutcome::refusedOwnProcess);
    for (const qint32 pid : {1, 0, -1}) {
        EXPECT_EQ(signaller.send({.pid = pid, .startTicks = 0, .userId = ::getuid()}, true),
                  SignalOutcome::refusedReservedProcess);
    }
    EXPECT_TRUE(child.isRunning());
}

} // namespace
} // namespace tovrel
