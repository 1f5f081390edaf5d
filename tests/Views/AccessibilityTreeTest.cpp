#include "support/QueuedEvents.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/QmlScene.h"
#include "support/Views/ScreenshotPages.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// Pages the walk leaves out, and why.
QString notYetAudited(const QString &page)
{
    if (page == QLatin1String("components") || page == QLatin1String("shelf")) {
        return QStringLiteral("a gallery sets specimens of one component side by side");
    }
    return {};
}

class AccessibilityTree : public testing::TestWithParam<qsizetype>
{
protected:
    // Walks the page's tree once it has come to rest; `isConnectedFirst`: a screen reader was
    // connected before the window opened, as with a desktop's screen reader turned on.
    static void expectPageReadsAsItShows(bool isConnectedFirst)
    {
        const test::ScreenshotPage &page = test::screenshotPages().at(GetParam());
        if (const QString reason = notYetAudited(page.name); !reason.isEmpty()) {
            GTEST_SKIP() << reason.toStdString();
        }
        if (isConnectedFirst) {
            test::activateAccessibility();
        }
        const test::ScreenshotPageFixture fixture(page);
        const test::QmlScene scene(page.source, page.size, fixture.properties());
        test::processQueuedEvents();
        // Entrances and fades have come to rest, also where the picture is taken before they have.
        QTest::qWait(static_cast<int>(page.timeToRest().count()));
        scene.settle();
        if (!isConnectedFirst) {
            test::activateAccessibility();
        }
        const QStringList faults = test::accessibilityFaults(scene.window());
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString() << "\n\n"
                                      << test::describeTree(scene.window()).toStdString();
    }
};

// Every page as a screen reader meets it, with the roles controls take once one is connected: one
// heading per title, every node named, none repeated, nothing hidden on screen still exposed, and a
// dialog is one modal node with nothing beside it.
TEST_P(AccessibilityTree, PageReadsAsItShows)
{
    expectPageReadsAsItShows(false);
}

// The same with the screen reader there before the window: controls make their nodes as they complete.
TEST_P(AccessibilityTree, PageReadsAsItShowsToAScreenReaderConnectedFirst)
{
    expectPageReadsAsItShows(true);
}

std::string pageName(const testing::TestParamInfo<qsizetype> &info)
{
    QString name = test::screenshotPages().at(info.param).name;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    return name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(EveryScreenshotPage, AccessibilityTree,
                         testing::Range(qsizetype(0), test::screenshotPages().size()), pageName);

} // namespace
} // namespace tovrel
