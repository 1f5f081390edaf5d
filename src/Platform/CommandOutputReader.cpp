#include "Platform/CommandOutputReader.h"

#include <QProcess>

namespace tovrel::CommandOutputReader {

std::optional<QByteArray> read(const QString &program, const QStringList &arguments,
                               std::chrono::milliseconds timeLimit)
{
    QProcess process;
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted(static_cast<int>(timeLimit.count()))) {
        return std::nullopt;
    }
    if (!process.waitForFinished(static_cast<int>(timeLimit.count()))) {
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

} // namespace tovrel::CommandOutputReader
