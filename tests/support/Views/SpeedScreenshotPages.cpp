#include "support/Views/SpeedScreenshotPages.h"

#include "ViewModels/DiagnosticsSeams.h"
#include "ViewModels/DiagnosticsViewModel.h"
#include "ViewModels/MovesInProgress.h"
#include "Views/Diagnostics/SpeedTopic.h"
#include "support/SampleHomeBuilder.h"
#include "support/Views/SpeedSample.h"

#include <QDir>
#include <QFile>

namespace tovrel::test {

namespace {

using namespace std::chrono_literals;

// The side column of a window at its smallest height: 440 pt of page and its margins.
constexpr QSize columnSize(500, 700);

// A view model sampling this machine every 2 seconds, as if its window were shown.
class LiveSpeed : public QObject
{
public:
    LiveSpeed(const QString &home, QObject *parent)
        : QObject(parent), viewModel(DiagnosticsSeams::live(home), moves, [] { return true; })
    {
        viewModel.startMonitoring();
    }

    MovesInProgress moves;
    DiagnosticsViewModel viewModel;
};

void writeHelper(const QString &home, const QString &label, const QString &program)
{
    const QString folder = home + QStringLiteral("/Library/LaunchAgents");
    QDir().mkpath(folder);
    QFile file(folder + QLatin1Char('/') + label + QStringLiteral(".plist"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(
            SampleHomeBuilder::propertyList({{QStringLiteral("Label"), label},
                                             {QStringLiteral("ProgramArguments"), QVariantList{program}},
                                             {QStringLiteral("RunAtLoad"), true}},
                                            PlistFormat::xml));
    }
}

QVariantMap livePage(const ScreenshotPageContext &context, const QString &topic)
{
    const QString home = context.scratchFolder;
    writeHelper(home, QStringLiteral("com.sketchpad.updater"),
                QStringLiteral("/Applications/Sketchpad.app/Contents/MacOS/Sketchpad Updater"));
    writeHelper(home, QStringLiteral("org.backup.scheduler"),
                QStringLiteral("/usr/local/bin/backup-scheduler"));
    auto *live = new LiveSpeed(home, context.owner);
    return {{QStringLiteral("diagnostics"), QVariant::fromValue(&live->viewModel)},
            {QStringLiteral("moves"), QVariant::fromValue(&live->moves)},
            {QStringLiteral("topic"), topic}};
}

} // namespace

QList<ScreenshotPage> speedScreenshotPages()
{
    const QUrl page = testViewsQml(QStringLiteral("SpeedPage.qml"));
    QList<ScreenshotPage> pages;
    for (const SpeedTopic topic : allCases<SpeedTopic>()) {
        const QString title = rawValue(topic);
        const QString name = title.toLower();
        pages.append({QStringLiteral("speed-") + name, page, columnSize,
                      [title](const ScreenshotPageContext &context) {
                          return (new SpeedSample(context.owner))->pageProperties(title);
                      }});
        pages.append({QStringLiteral("speed-live-") + name, page, columnSize,
                      [title](const ScreenshotPageContext &context) { return livePage(context, title); },
                      false, 2500ms});
    }
    pages.append({QStringLiteral("speed-processor-armed"), page, columnSize,
                  [](const ScreenshotPageContext &context) {
                      QVariantMap properties =
                          (new SpeedSample(context.owner))->pageProperties(QStringLiteral("Processor"));
                      properties.insert(QStringLiteral("armedGroup"), QStringLiteral("Builder"));
                      return properties;
                  },
                  false, 500ms});
    return pages;
}

} // namespace tovrel::test
