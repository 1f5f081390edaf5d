/*
 * Loads the main window through the application's own loader and checks that it opens with its
 * title and default size.
 */
#include "Views/MainWindowLoader.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

TEST(MainWindow, OpensTitledWithDefaultSize)
{
    QQmlApplicationEngine engine;
    QQuickWindow *window = tovrel::loadMainWindow(engine);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->title(), QStringLiteral("Tovrel"));
    EXPECT_EQ(window->width(), 1200);
    EXPECT_EQ(window->height(), 780);
}
