#include "support/QueuedEvents.h"
#include "support/Views/AccessibilityAudit.h"
#include "support/Views/QmlScene.h"
#include "support/Views/ScreenshotPages.h"

#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// Home in each of its states and the confirmation panel over each page, as a screen reader meets
// them, with the roles controls take once one is connected.
TEST(AccessibilityTree, HomeAndThePanelReadAsTheyShow)
{
    for (const test::ScreenshotPage &page : test::screenshotPages()) {
        if (!page.name.startsWith(QLatin1String("home-")) &&
            !page.name.startsWith(QLatin1String("confirm-"))) {
            continue;
        }
        SCOPED_TRACE(page.name.toStdString());
        const QTemporaryDir scratch;
        QObject owner;
        std::optional<test::ReducedMotion> reducedMotion;
        if (page.reducesMotion) {
            reducedMotion.emplace();
        }
        const QVariantMap properties = test::pageProperties(page, {scratch.path(), &owner});
        const test::QmlScene scene(page.source, page.size, properties);
        test::processQueuedEvents();
        scene.settle();
        test::activateAccessibility();
        const QStringList faults = test::accessibilityFaults(scene.window());
        EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString() << "\n\n"
                                      << test::describeTree(scene.window()).toStdString();
    }
}

} // namespace
} // namespace tovrel
