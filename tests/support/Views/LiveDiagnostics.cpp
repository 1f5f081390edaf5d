/*
 * Sets up a diagnostics view model on live readings, with two startup helpers written into the
 * given home before monitoring starts, so that the first look at the launch agents can find them.
 */
#include "support/Views/LiveDiagnostics.h"

#include "ViewModels/DiagnosticsSeams.h"
#include "support/SampleHomeBuilder.h"

#include <QDir>
#include <QFile>

namespace tovrel::test {

namespace {

void writeHelper(const QString &home, const QString &label, const QString &program)
{
    const QString folder = home + QStringLiteral("/Library/LaunchAgents");
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + label + QStringLiteral(".plist"));
    if (file.open(QIODevice::WriteOnly)) {
        // The program is the single element of an array, so a path with a space, such as that of
        // Sketchpad Updater, stays one argument.
        file.write(
            SampleHomeBuilder::propertyList({{QStringLiteral("Label"), label},
                                             {QStringLiteral("ProgramArguments"), QVariantList{program}},
                                             {QStringLiteral("RunAtLoad"), true}},
                                            PlistFormat::xml));
    }
}

} // namespace

// `moves` is declared before `viewModel` and so is ready when passed to it. The callback answers
// true, as for a shown window.
LiveDiagnostics::LiveDiagnostics(const QString &home, QObject *parent)
    : QObject(parent), viewModel(DiagnosticsSeams::live(home), moves, [] { return true; })
{
    writeHelper(home, QStringLiteral("com.sketchpad.updater"),
                QStringLiteral("/Applications/Sketchpad.app/Contents/MacOS/Sketchpad Updater"));
    writeHelper(home, QStringLiteral("org.backup.scheduler"),
                QStringLiteral("/usr/local/bin/backup-scheduler"));
    viewModel.startMonitoring();
}

} // namespace tovrel::test
