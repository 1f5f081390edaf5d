#include "BenchCommand.h"

#include "Platform/SystemTimeZone.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>

namespace tovrel::bench {

static QList<BenchCommand> &commandRegistry()
{
    static QList<BenchCommand> commands;
    return commands;
}

BenchCommandRegistration::BenchCommandRegistration(BenchCommand command)
{
    commandRegistry().append(std::move(command));
}

const QList<BenchCommand> &registeredBenchCommands()
{
    return commandRegistry();
}

} // namespace tovrel::bench

static void printUsage()
{
    auto commands = tovrel::bench::registeredBenchCommands();
    std::sort(commands.begin(), commands.end(), [](const auto &a, const auto &b) { return a.name < b.name; });
    std::fprintf(stderr, "usage: tovrel-bench SUBCOMMAND [ARGUMENTS]\n");
    for (const auto &command : commands)
        std::fprintf(stderr, "  %s %s\n", qPrintable(command.name), qPrintable(command.usage));
}

int main(int argc, char *argv[])
{
    tovrel::SystemTimeZone::keepForThisRun();
    QCoreApplication application(argc, argv);
    QStringList arguments = QCoreApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        printUsage();
        return 2;
    }
    const QString name = arguments.takeFirst();
    for (const auto &command : tovrel::bench::registeredBenchCommands()) {
        if (command.name == name)
            return command.run(arguments);
    }
    printUsage();
    return 2;
}
