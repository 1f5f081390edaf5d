#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tovrel::bench {

// A subcommand of tovrel-bench. Findings go to standard output in a stable, sorted text form;
// duration and counts go to standard error. Returns the process exit code.
struct BenchCommand
{
    QString name;
    QString usage;
    std::function<int(const QStringList &arguments)> run;
};

// Registers a subcommand at static initialisation; each *Command.cpp holds one.
struct BenchCommandRegistration
{
    explicit BenchCommandRegistration(BenchCommand command);
};

const QList<BenchCommand> &registeredBenchCommands();

// Outside text (names, labels, paths) must not break the one-line, tab-separated form.
inline QString tabSafeField(QString text)
{
    return text.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace tovrel::bench
