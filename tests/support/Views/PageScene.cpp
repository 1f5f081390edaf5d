/*
 * Hosts a single page in a QmlScene with the properties it needs, and gives page tests a fixture
 * that keeps the current scene. A test calls show() before anything that uses the scene.
 */
#include "support/Views/PageScene.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace tovrel::test {

QUrl pageQml(const QString &file)
{
    return QUrl(QStringLiteral("qrc:/Tovrel/") + file);
}

std::unique_ptr<QmlScene> showPage(const QString &file, AppState &state, FrameStore &frames, QSize size)
{
    auto scene =
        std::make_unique<QmlScene>(pageQml(file), size,
                                   QVariantMap{{QStringLiteral("appState"), QVariant::fromValue(&state)},
                                               {QStringLiteral("frames"), QVariant::fromValue(&frames)},
                                               {QStringLiteral("width"), size.width()},
                                               {QStringLiteral("height"), size.height()}});
    // The root exists only once the scene is built, so the frame store learns its space here,
    // before settle() renders the first frame.
    frames.setSpace(scene->root());
    scene->settle();
    return scene;
}

void openMoreFilters(const QmlScene &scene)
{
    scene.click(scene.item(QStringLiteral("moreFiltersButton")));
    QObject *menu = scene.object(QStringLiteral("moreFiltersMenu"));
    // A missing menu fails the expectation instead of being dereferenced.
    EXPECT_TRUE(menu && QTest::qWaitFor([menu] { return menu->property("opened").toBool(); }));
    // Items added while the menu was closed take their places in the next frame.
    scene.settle();
}

QmlScene &PageFixture::show(const QString &file, QSize size)
{
    // The new scene is complete before the assignment destroys the earlier one.
    scene = showPage(file, *state, frames, size);
    return *scene;
}

void PageFixture::expectNoWarnings() const
{
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

} // namespace tovrel::test
