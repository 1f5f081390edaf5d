/*
 * Checks that one QML document can show the diagnostics and overview view models and act on them.
 * The fixture fills the fake services, takes a sample, waits for the launch agents and hands the
 * resulting snapshot to the overview. The test then reads figures and rows from the document,
 * invokes its functions to quit a group and remove an agent, and finally takes a second sample to
 * see the bindings follow.
 */
#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/OverviewViewModel.h"
#include "support/FakeDiagnosticsServices.h"
#include "support/ManualPause.h"
#include "support/ProcessRecords.h"
#include "support/QtPrinting.h"
#include "support/Views/QmlTestHarness.h"

#include <QCoroTask>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::QmlTestHarness;

// The fakes are a base class and not a member, so they exist before the view models below are
// built from their seams.
class ViewModelBindingsTest : public ::testing::Test, protected test::FakeDiagnosticsServices
{
protected:
    ViewModelBindingsTest()
    {
        metrics.disk.reply({.totalBytes = 500'000'000'000});
        // The view shows the sum, 30 + 12.5 = 42.5.
        metrics.cpu.reply({.userPercent = 30, .systemPercent = 12.5});
        metrics.thermal.reply(ThermalLevel::fair);
        ProcessMonitorService::Sample sample;
        sample.processes = {test::sampledProcess(300, "Editor"), test::sampledProcess(301, "Editor Helper")};
        ProcessGroupItem editor;
        editor.id = editor.name = QStringLiteral("Editor");
        editor.pids = {300, 301};
        // Matched to the pids by position: process 300 started at tick 1300, process 301 at tick
        // 1301.
        editor.pidStartTicks = {1300, 1301};
        sample.groups = {editor};
        processes.reply(sample);
        LaunchAgentItem agent;
        agent.label = QStringLiteral("com.example.helper");
        agent.id = agent.plistURL = QStringLiteral("/home/ann/Library/LaunchAgents/com.example.helper.plist");
        agents.reply({agent});

        // The replies above have to be set by now, since this reads them.
        diagnostics.refreshSample();
        QCoro::waitFor(diagnostics.refreshLaunchAgents());
        // Comes last, because the overview takes over the snapshot as it stands. Taken before the
        // sample, it would lack the 500 GB disk that the test reads back.
        overview.applyTelemetrySnapshot(diagnostics.snapshot());
    }

    test::ManualPause pause;
    MovesInProgress moves;
    // Initialised from `moves` and `pause`, which therefore have to stay declared above.
    DiagnosticsViewModel diagnostics{seams(), moves, {}, pause.pause()};
    OverviewViewModel overview{test::FakeSystemMetrics().seams(), [] { return FullDiskAccessStatus::denied; },
                               pause.pause()};
};

TEST_F(ViewModelBindingsTest, AViewReadsFiguresAndRowsAndWritesBack)
{
    // The overview was built with a check that answers denied, so the granted that the view reads
    // can only come from this call.
    overview.setFullDiskAccess(FullDiskAccessStatus::granted);
    QmlTestHarness view(QStringLiteral("Views/qml/ViewModelBindings.qml"),
                        {{QStringLiteral("diagnostics"), QVariant::fromValue(&diagnostics)},
                         {QStringLiteral("overview"), QVariant::fromValue(&overview)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QObject &root = *view.root();

    EXPECT_EQ(root.property("diskTotal").toDouble(), 500'000'000'000.0);
    EXPECT_EQ(root.property("cpuTotal").toDouble(), 42.5);
    EXPECT_EQ(root.property("pressure").toString(), QStringLiteral("Normal"));
    EXPECT_EQ(root.property("thermal").toString(), QStringLiteral("Warm"));
    // The number of processes is read twice, once from the snapshot and once as the view's process
    // count, and both have to agree.
    EXPECT_EQ(root.property("snapshotProcessCount").toInt(), 2);
    EXPECT_EQ(root.property("processCount").toInt(), 2);
    EXPECT_EQ(root.property("overviewDisk").toDouble(), 500'000'000'000.0);
    EXPECT_FALSE(root.property("overviewUpdatedIsUndefined").toBool());
    EXPECT_EQ(root.property("access").toString(), QStringLiteral("granted"));
    QObject *row = view.find(QStringLiteral("process-301"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property("text").toString(), QStringLiteral("Editor Helper 301"));

    ASSERT_TRUE(QMetaObject::invokeMethod(&root, "quitFirstGroup"));
    ASSERT_EQ(quits.size(), 1);
    EXPECT_EQ(quits.first().pids, (QList<qint32>{300, 301}));
    // A pid can be given to another process later, so the start ticks go along with the pids and
    // in the same order.
    EXPECT_EQ(quits.first().startTicks, (QList<quint64>{1300, 1301}));
    EXPECT_EQ(diagnostics.statusBannerMessage(), QStringLiteral("Quit signal sent to Editor (1 process)."));
    EXPECT_FALSE(diagnostics.pendingQuitGroupPrompt().isValid());

    ASSERT_TRUE(QMetaObject::invokeMethod(&root, "removeFirstAgent"));
    // Asserted, because the next check reads the arguments of the first call.
    ASSERT_EQ(removal.calls(), 1);
    EXPECT_EQ(std::get<0>(removal.arguments(0)).plistURL,
              QStringLiteral("/home/ann/Library/LaunchAgents/com.example.helper.plist"));

    // A new sample reaches the view through the bindings and the rows.
    processes.reply({.processes = {test::sampledProcess(302, "Notes")}, .groups = {}});
    diagnostics.refreshSample();
    // Down from two to one without the document being loaded again.
    EXPECT_EQ(root.property("processCount").toInt(), 1);
    // Looked up afresh: the earlier row belonged to process 301, which is no longer in the sample.
    EXPECT_NE(view.find(QStringLiteral("process-302")), nullptr);
}

} // namespace
} // namespace tovrel
