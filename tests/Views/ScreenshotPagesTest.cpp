#include "support/Views/ScreenshotPages.h"
#include "support/Views/QmlScene.h"

#include <QTemporaryDir>

#include <optional>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// The test run loads every screenshot page, offscreen and again under Xvfb, where effects and
// shaders draw and report their own errors.
TEST(ScreenshotPages, EveryPageLoadsWithoutAWarning)
{
    for (const test::ScreenshotPage &page : test::screenshotPages()) {
        SCOPED_TRACE(page.name.toStdString());
        const QTemporaryDir scratch;
        QObject owner;
        std::optional<test::ReducedMotion> reducedMotion;
        if (page.reducesMotion) {
            reducedMotion.emplace();
        }
        const QVariantMap properties = test::pageProperties(page, {scratch.path(), &owner});
        const test::QmlScene scene(page.source, page.size, properties);
        // Drawn, so that effects and shaders run.
        EXPECT_FALSE(scene.qmlWindow().picture().isNull());
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }
}

} // namespace
} // namespace tovrel
