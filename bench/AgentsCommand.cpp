#include "BenchCommand.h"

#include "Services/System/LaunchAgentService.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextStream>

namespace {

using namespace tovrel;

int run(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!arguments.isEmpty()) {
        err << "usage: tovrel-bench agents\n";
        return 2;
    }

    QElapsedTimer timer;
    timer.start();
    const QList<LaunchAgentItem> agents = LaunchAgentService(QDir::homePath()).fetchLaunchAgents().result();
    const qint64 elapsed = timer.elapsed();

    qsizetype userOwned = 0;
    for (const LaunchAgentItem &agent : agents) {
        userOwned += agent.isUserOwned ? 1 : 0;
        out << bench::tabSafeField(agent.label) << '\t' << (agent.isUserOwned ? "user" : "machine") << '\t'
            << agent.statusLabel() << '\t' << bench::tabSafeField(agent.plistURL) << '\n';
    }
    out.flush();
    err << "agents: " << QString::number(agents.size()) << " (user " << QString::number(userOwned)
        << "), duration: " << QString::number(elapsed) << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("agents"),
     QStringLiteral("(launch agents of $HOME/Library/LaunchAgents and /Library/LaunchAgents)"), &run}};

} // namespace
