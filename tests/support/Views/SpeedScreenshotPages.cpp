/*
 * Lists the pages that show SpeedPage.qml, two for each topic and one with a row armed. No view
 * model is made while the list is built: each entry carries a setup that creates its sample or
 * live diagnostics once the page is shown, with the context's owner as parent.
 */
#include "support/Views/SpeedScreenshotPages.h"

#include "Views/Diagnostics/SpeedTopic.h"
#include "support/Views/LiveDiagnostics.h"
#include "support/Views/SpeedSample.h"

namespace tovrel::test {

namespace {

using namespace std::chrono_literals;

// The side column of a window at its smallest height: 440 pt of page and its margins.
constexpr QSize columnSize(500, 700);

// The map points into the live object, which therefore has to stay alive as long as the page.
QVariantMap livePage(const ScreenshotPageContext &context, const QString &topic)
{
    auto *live = new LiveDiagnostics(context.scratchFolder, context.owner);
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
        // A topic titled Processor gives speed-processor and speed-live-processor. The setup
        // captures the title by value, since it runs after this loop has ended.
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
                      // speedGroup uses a group's name as its id, so this matches the sample's
                      // first group.
                      properties.insert(QStringLiteral("armedGroup"), QStringLiteral("Builder"));
                      return properties;
                  },
                  false, 500ms});
    return pages;
}

} // namespace tovrel::test
