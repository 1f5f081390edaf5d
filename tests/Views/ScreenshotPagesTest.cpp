#include "support/Views/ScreenshotPages.h"
#include "support/Views/QmlScene.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// The test run loads every screenshot page, offscreen and again under Xvfb, where effects and
// shaders draw and report their own errors.
TEST(ScreenshotPages, EveryPageLoadsWithoutAWarning)
{
    for (const test::ScreenshotPage &page : test::screenshotPages()) {
        SCOPED_TRACE(page.name.toStdString());
        const test::ScreenshotPageFixture fixture(page);
        const test::QmlScene scene(page.source, page.size, fixture.properties());
        // Drawn, so that effects and shaders run.
        EXPECT_FALSE(scene.qmlWindow().picture().isNull());
        EXPECT_TRUE(scene.warnings().isEmpty()) << scene.warnings().join('\n').toStdString();
    }
}

} // namespace
} // namespace tovrel
