#include "BenchCommand.h"

#include "Services/Files/DirectorySizeCalculator.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTextStream>

namespace {

using namespace tovrel;

int run(const QStringList &arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (arguments.size() != 1) {
        err << "usage: tovrel-bench size PATH\n";
        return 2;
    }
    const QString path = QFileInfo(arguments.first()).absoluteFilePath();

    QElapsedTimer timer;
    timer.start();
    const qint64 bytes = DirectorySizeCalculator::allocatedSize(path);
    const qint64 elapsed = timer.nsecsElapsed();

    out << QString::number(bytes) << '\n';
    out.flush();
    err << "duration: " << QString::number(double(elapsed) / 1e6, 'f', 1) << " ms\n";
    return 0;
}

const tovrel::bench::BenchCommandRegistration registration{
    {QStringLiteral("size"), QStringLiteral("PATH (allocated bytes of the regular files below PATH)"), &run}};

} // namespace
