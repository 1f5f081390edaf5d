#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>

namespace tovrel::test {

// What a page's setup may use while its picture is taken.
struct ScreenshotPageContext
{
    QString scratchFolder; // a temporary folder for fixtures, removed after the page
    QObject *owner;        // parent for objects the page needs while it is shown
};

// One picture of tovrel-screenshots, also loaded by the test run to catch warnings: a name (the
// PNG's), the QML to show, the window's size and, optionally, a setup that builds fixtures and
// answers the root's initial properties, whether the page shows reduced motion, and how long the
// picture waits for entrances and springs to come to rest (the test run does not wait).
struct ScreenshotPage
{
    QString name;
    QUrl source;
    QSize size;
    std::function<QVariantMap(const ScreenshotPageContext &)> setup = {};
    bool reducesMotion = false;
    std::chrono::milliseconds settleTime{0};
};

// The root's initial properties for a page: what its setup answers, and its size.
QVariantMap pageProperties(const ScreenshotPage &page, const ScreenshotPageContext &context);

// A QML file of tests/Views, such as the component gallery.
QUrl testViewsQml(const QString &fileName);

// Every page, in the order they are taken. Adding a page is adding one entry here.
const QList<ScreenshotPage> &screenshotPages();

} // namespace tovrel::test
