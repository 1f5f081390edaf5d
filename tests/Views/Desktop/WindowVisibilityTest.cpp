/*
 * Takes one real QWindow through show, minimise, restore and hide, and checks after each step what
 * isAnyApplicationWindowShowing() answers.
 */
#include "Views/Desktop/WindowVisibility.h"

#include "support/QueuedEvents.h"

#include <QWindow>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::processQueuedEvents;

TEST(WindowVisibility, AWindowShowsWhileItIsVisibleExposedAndNotMinimised)
{
    int told = 0;
    const WindowShowingWatcher watcher([&told] { ++told; });
    EXPECT_FALSE(isAnyApplicationWindowShowing());

    QWindow window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    processQueuedEvents();
    EXPECT_TRUE(isAnyApplicationWindowShowing());
    EXPECT_GT(told, 0);

    // Reset before the change, so the count proves that minimising itself told the watcher; calls
    // left over from show() would satisfy the check.
    told = 0;
    window.showMinimized();
    processQueuedEvents();
    EXPECT_FALSE(isAnyApplicationWindowShowing());
    EXPECT_GT(told, 0);

    window.showNormal();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    processQueuedEvents();
    EXPECT_TRUE(isAnyApplicationWindowShowing());

    told = 0;
    window.hide();
    processQueuedEvents();
    EXPECT_FALSE(isAnyApplicationWindowShowing());
    EXPECT_GT(told, 0);
}

} // namespace
} // namespace tovrel
