#include "BenchCommand.h"

#include "App/LiveAppState.h"
#include "ResidentSize.h"

#include <QCoreApplication>
#include <QCoroSignal>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace {

using namespace tovrel;

// The System Data categories by their case names, in declaration order.
constexpr std::pair<const char *, SystemDataCategory> systemDataCategories[] = {
    {"userCaches", SystemDataCategory::userCaches},
    {"oldInstallers", SystemDataCategory::oldInstallers},
    {"xcodeDerivedData", SystemDataCategory::xcodeDerivedData},
    {"developerCaches", SystemDataCategory::developerCaches},
    {"iosBackups", SystemDataCategory::iosBackups},
};

void printState(AppState &state)
{
    const LargeFilesViewModel &files = *state.largeFilesViewModel();
    const UnusedAppsViewModel &apps = *state.unusedAppsViewModel();
    const DiagnosticsViewModel &diagnostics = *state.diagnosticsViewModel();
    QTextStream out(stdout);
    const auto line = [&out](const QStringList &fields) { out << fields.join(QLatin1Char('\t')) << '\n'; };
    const auto number = [](qint64 value) { return QString::number(value); };

    line({QStringLiteral("access"), state.fullDiskAccessStatusForQml()});
    line({QStringLiteral("home"), number(state.reclaimableBytes())});
    line({QStringLiteral("badge"), QStringLiteral("junk"), number(state.junkBadgeBytes())});
    line({QStringLiteral("badge"), QStringLiteral("apps"), number(state.appsBadgeBytes())});
    line({QStringLiteral("badge"), QStringLiteral("files"), number(state.filesBadgeBytes())});
    line({QStringLiteral("apps"), QStringLiteral("listed"), number(apps.apps().size())});
    line({QStringLiteral("apps"), QStringLiteral("unused-3-months"),
          number(apps.unusedApps(UnusedAge::threeMonths).size())});
    line({QStringLiteral("files"), QStringLiteral("stale"), number(files.staleFiles().size())});
    line({QStringLiteral("files"), QStringLiteral("stale-3-months"),
          number(files.staleFiles(UnusedAge::threeMonths).size())});
    line({QStringLiteral("duplicates"), QStringLiteral("groups"), number(files.duplicateGroups().size())});
    line({QStringLiteral("duplicates"), QStringLiteral("extra-copies"), number(files.extraCopies().size())});
    for (const auto &[caseName, category] : systemDataCategories) {
        const qint64 count =
            std::count_if(files.systemDataItems().cbegin(), files.systemDataItems().cend(),
                          [category](const SystemDataItem &item) { return item.category == category; });
        line({QStringLiteral("systemdata"), QLatin1String(caseName), number(count)});
    }
    line({QStringLiteral("agents"), QStringLiteral("listed"), number(diagnostics.launchAgents().size())});
    QList<DiagnosticCard> cards = diagnostics.diagnosticCards();
    std::stable_sort(cards.begin(), cards.end(),
                     [](const DiagnosticCard &a, const DiagnosticCard &b) { return a.title < b.title; });
    for (const DiagnosticCard &card : cards) {
        line({QStringLiteral("card"), bench::tabSafeField(card.title), number(card.actions.size())});
    }
}

// As the application starts: the start, then a full scan with its folder part whatever the access, and
// the first sample; then `rescans` more full scans, each followed by the resident size; then prints,
// stops everything and ends the event loop.
QCoro::Task<> startScanAndPrint(AppState *state, int rescans)
{
    QElapsedTimer timer;
    timer.start();
    // No window draws here: the scans may start with the run.
    state->noteFirstFrameDrawn();
    state->startOnAppear();
    co_await state->runFullScan(true);
    const qint64 elapsed = timer.elapsed();
    DiagnosticsViewModel *diagnostics = state->diagnosticsViewModel();
    if (diagnostics->cpuHistory().isEmpty()) {
        co_await qCoro(diagnostics, &DiagnosticsViewModel::snapshotChanged);
    }
    QTextStream err(stderr);
    err << "full scan: " << QString::number(elapsed) << " ms, resident " << bench::residentKiB() << " KiB\n";
    for (int rescan = 1; rescan <= rescans; ++rescan) {
        timer.restart();
        co_await state->runFullScan(true);
        err << "rescan " << rescan << ": " << timer.elapsed() << " ms, resident " << bench::residentKiB()
            << " KiB" << Qt::endl;
    }
    printState(*state);
    state->stopAll();
    QCoreApplication::exit(0);
}

int run(const QStringList &arguments)
{
    bool isCount = arguments.size() == 1;
    const int rescans = isCount ? arguments.constFirst().toInt(&isCount) : 0;
    if (arguments.size() > 1 || (arguments.size() == 1 && (!isCount || rescans < 0))) {
        QTextStream(stderr) << "usage: tovrel-bench state [RESCANS]\n";
        return 2;
    }
    const std::unique_ptr<AppState> state = makeLiveAppState(QDir::homePath());
    QTimer::singleShot(0, state.get(), [&state, rescans] { startScanAndPrint(state.get(), rescans); });
    return QCoreApplication::exec();
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("state"),
     QStringLiteral("[RESCANS]  (the application state on $HOME: start, full scan, first sample, rescans)"),
     &run}};

} // namespace
