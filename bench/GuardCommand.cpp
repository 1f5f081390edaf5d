#include "BenchCommand.h"

#include "Services/Safety/PathSafetyGuard.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

using namespace tovrel;

// The command line names leftover categories by their case names.
std::optional<LeftoverCategory> categoryNamed(const QString &name)
{
    static const std::pair<const char *, LeftoverCategory> names[] = {
        {"appBundle", LeftoverCategory::appBundle},
        {"applicationSupport", LeftoverCategory::applicationSupport},
        {"caches", LeftoverCategory::caches},
        {"preferences", LeftoverCategory::preferences},
        {"containers", LeftoverCategory::containers},
        {"groupContainers", LeftoverCategory::groupContainers},
        {"launchAgents", LeftoverCategory::launchAgents},
        {"logs", LeftoverCategory::logs},
        {"savedApplicationState", LeftoverCategory::savedApplicationState},
    };
    for (const auto &[caseName, category] : names) {
        if (name == QLatin1String(caseName))
            return category;
    }
    return std::nullopt;
}

// What is judged: a kind of removal (with the bundle identifier for bundles), or the scan-folder test.
struct Judgement
{
    std::optional<PathSafetyContext> context;
    std::optional<QString> bundleIdentifier;
};

std::optional<Judgement> judgementNamed(const QString &argument)
{
    const qsizetype colon = argument.indexOf(QLatin1Char(':'));
    const QString kind = colon < 0 ? argument : argument.left(colon);
    const std::optional<QString> detail = colon < 0 ? std::nullopt : std::optional(argument.mid(colon + 1));
    if (kind == QLatin1String("bundle"))
        return Judgement{AppUninstallerBundleContext{}, detail};
    if (kind == QLatin1String("leftover")) {
        const std::optional<LeftoverCategory> category = categoryNamed(detail.value_or(QString()));
        if (!category)
            return std::nullopt;
        return Judgement{AppUninstallerLeftoverContext{*category}, std::nullopt};
    }
    if (kind == QLatin1String("stale")) {
        const QStringList roots = detail.value_or(QString()).split(QLatin1Char(','), Qt::SkipEmptyParts);
        return Judgement{StaleFileContext{roots}, std::nullopt};
    }
    if (detail)
        return std::nullopt;
    if (kind == QLatin1String("systemdata"))
        return Judgement{SystemDataCulpritContext{}, std::nullopt};
    if (kind == QLatin1String("agent"))
        return Judgement{UserLaunchAgentContext{}, std::nullopt};
    if (kind == QLatin1String("scanroot"))
        return Judgement{std::nullopt, std::nullopt};
    return std::nullopt;
}

int run(const QStringList &arguments)
{
    QTextStream err(stderr);
    const std::optional<Judgement> judgement =
        arguments.isEmpty() ? std::nullopt : judgementNamed(arguments.first());
    if (!judgement || arguments.size() < 2) {
        err << "usage: tovrel-bench guard CONTEXT PATH...\n";
        return 2;
    }
    QStringList paths = arguments.mid(1);
    std::stable_sort(paths.begin(), paths.end());

    const PathSafetyGuard guard;
    QList<std::pair<QString, QString>> lines;
    QElapsedTimer timer;
    timer.start();
    for (const QString &path : paths) {
        const PathValidationResult result =
            judgement->context
                ? guard.validateTrashOperation(path, *judgement->context, judgement->bundleIdentifier)
                : guard.canAddAsCustomScanRoot(path);
        lines.append({path, result.isAllowed() ? QStringLiteral("allowed") : *result.blockedSentence()});
    }
    const qint64 nanoseconds = timer.nsecsElapsed();

    QTextStream out(stdout);
    for (const auto &[path, verdict] : lines)
        out << path << '\t' << verdict << '\n';
    out.flush();
    err << "judgements\t" << paths.size() << '\n'
        << "microseconds per judgement\t"
        << QString::number(double(nanoseconds) / 1000.0 / double(paths.size()), 'f', 1) << '\n';
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("guard"),
     QStringLiteral("CONTEXT PATH...   CONTEXT: bundle[:IDENTIFIER], leftover:CATEGORY, stale[:ROOT,...], "
                    "systemdata, agent or scanroot"),
     &run}};

} // namespace
