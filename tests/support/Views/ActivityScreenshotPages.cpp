#include "support/Views/ActivityScreenshotPages.h"

#include "ViewModels/Gadgets/LaunchAgentGadget.h"
#include "support/ProcessRecords.h"
#include "support/Views/LiveDiagnostics.h"
#include "support/Views/SpeedSample.h"

namespace tovrel::test {

namespace {

using namespace std::chrono_literals;

constexpr QSize windowSize(1200, 780);
constexpr QSize smallestWindowSize(980, 700);
// The sheet's width, and tall enough for the whole page.
constexpr QSize fullPageSize(1000, 540);
// The same with every block below: a full process table, or the agents tab.
constexpr QSize fullTablePageSize(1000, 5200);
constexpr QSize agentsPageSize(1000, 2000);
// The sheet's and the alerts' fades, and a sample or two when live.
constexpr auto fadeTime = 600ms;
constexpr auto liveTime = 2500ms;

QVariantMap showing(DiagnosticsViewModel &viewModel)
{
    return {{QStringLiteral("viewModel"), QVariant::fromValue(&viewModel)}};
}

// The Speed sample, changed by `prepare` before the page shows it.
std::function<QVariantMap(const ScreenshotPageContext &)>
onSample(std::function<void(DiagnosticsViewModel &)> prepare = {})
{
    return [prepare](const ScreenshotPageContext &context) {
        auto *sample = new SpeedSample(context.owner);
        if (prepare) {
            prepare(sample->viewModel);
        }
        return showing(sample->viewModel);
    };
}

// The Speed sample with a full process table: a hundred processes, one waiting in the kernel, the
// kernel's threads and processes of root; the agents as given.
std::function<QVariantMap(const ScreenshotPageContext &)>
onFullSample(QList<LaunchAgentItem> agents, std::function<void(DiagnosticsViewModel &)> prepare = {})
{
    return [agents, prepare](const ScreenshotPageContext &context) {
        auto *sample = new SpeedSample(context.owner);
        ProcessMonitorService::Sample processes = speedProcesses();
        ProcessItem kernel = sampledProcess(2, "kthreadd", 4.2, 0);
        kernel.isKernelTask = true;
        kernel.uid = 0;
        kernel.plainEnglishRole = QStringLiteral("The kernel's own threads.");
        ProcessItem waiting = sampledProcess(640, "Backup Agent", 9.5, 80 * 1024 * 1024);
        waiting.stateCode = QStringLiteral("U");
        waiting.plainEnglishRole = QStringLiteral("Copies changed files to the backup disk.");
        processes.processes << kernel << waiting;
        for (qint32 index = 0; processes.processes.size() < 100; ++index) {
            ProcessItem worker =
                sampledProcess(1000 + index, index % 3 == 0 ? "indexer" : "helper", (index * 7 % 40) / 20.0,
                               (20 + index * 13 % 600) * 1024ULL * 1024);
            worker.plainEnglishRole = QStringLiteral("A background service.");
            if (index % 4 == 0) {
                worker.uid = 0;
            }
            processes.processes << worker;
        }
        sample->services.processes.reply(processes);
        sample->services.agents.reply(agents);
        sample->viewModel.refreshLaunchAgents();
        sample->viewModel.refreshSample();
        if (prepare) {
            prepare(sample->viewModel);
        }
        return showing(sample->viewModel);
    };
}

QVariantMap live(const ScreenshotPageContext &context)
{
    return showing((new LiveDiagnostics(context.scratchFolder, context.owner))->viewModel);
}

} // namespace

QList<ScreenshotPage> activityScreenshotPages()
{
    const QUrl sheet = testViewsQml(QStringLiteral("ActivitySheetPage.qml"));
    const QUrl fullPage = testViewsQml(QStringLiteral("ActivityPage.qml"));
    const ProcessGroupItem builder = speedProcesses().groups.first();
    return {
        {QStringLiteral("activity-sheet"), sheet, windowSize, onSample(), false, fadeTime},
        {QStringLiteral("activity-sheet-live"), sheet, windowSize, live, false, liveTime},
        {QStringLiteral("activity-sheet-smallest-window"), sheet, smallestWindowSize, onSample(), false,
         fadeTime},
        {QStringLiteral("activity-page"), fullPage, fullPageSize, onSample()},
        {QStringLiteral("activity-page-live"), fullPage, fullTablePageSize, live, false, liveTime},
        {QStringLiteral("activity-page-full-table"), fullPage, fullTablePageSize,
         onFullSample(speedAgents())},
        {QStringLiteral("activity-ram-by-pid"), fullPage, agentsPageSize,
         onFullSample(speedAgents(),
                      [](DiagnosticsViewModel &viewModel) { viewModel.setGroupRAMLeaderboardByApp(false); })},
        {QStringLiteral("activity-agents-tab"), fullPage, agentsPageSize,
         onFullSample(speedAgents(),
                      [](DiagnosticsViewModel &viewModel) {
                          viewModel.setDetailTab(DiagnosticsDetailTab::launchAgents);
                      })},
        {QStringLiteral("activity-agents-tab-empty"), fullPage, agentsPageSize,
         onFullSample({},
                      [](DiagnosticsViewModel &viewModel) {
                          viewModel.setDetailTab(DiagnosticsDetailTab::launchAgents);
                      })},
        {QStringLiteral("activity-paused-with-status"), sheet, windowSize,
         onSample([](DiagnosticsViewModel &viewModel) {
             viewModel.toggleLiveMonitoring();
             viewModel.setStatusBannerMessage(QStringLiteral("Quit signal sent to Builder (2 processes)."));
         }),
         false, fadeTime},
        {QStringLiteral("activity-alert-quit"), sheet, windowSize,
         onSample([](DiagnosticsViewModel &viewModel) {
             viewModel.setPendingQuitPrompt(QVariantMap{{QStringLiteral("pid"), 620},
                                                        {QStringLiteral("name"), QStringLiteral("Sketchpad")},
                                                        {QStringLiteral("force"), true},
                                                        {QStringLiteral("startTicks"), 1620}});
         }),
         false, fadeTime},
        {QStringLiteral("activity-alert-group"), sheet, windowSize,
         onSample([builder](DiagnosticsViewModel &viewModel) {
             viewModel.setPendingQuitGroupPrompt(
                 QVariantMap{{QStringLiteral("pids"), QVariant::fromValue(builder.pids)},
                             {QStringLiteral("name"), builder.name},
                             {QStringLiteral("force"), false},
                             {QStringLiteral("pidStartTicks"), QVariant::fromValue(builder.pidStartTicks)}});
         }),
         false, fadeTime},
        {QStringLiteral("activity-alert-agent"), sheet, windowSize,
         onSample([](DiagnosticsViewModel &viewModel) {
             viewModel.setPendingTrashAgent(QVariant::fromValue(LaunchAgentGadget(speedAgents().first())));
         }),
         false, fadeTime},
    };
}

} // namespace tovrel::test
