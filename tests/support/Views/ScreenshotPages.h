#pragma once

#include "support/Views/QmlScene.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QVariantMap>

#include <algorithm>
#include <chrono>
#include <functional>
#include <optional>

namespace tovrel::test {

// What a page's setup may use while its picture is taken.
struct ScreenshotPageContext
{
    QString scratchFolder; // a temporary folder for fixtures, removed after the page
    QObject *owner;        // parent for objects the page needs while it is shown
};

// One picture of tovrel-screenshots, also loaded by the test run to catch warnings: a name (the
// PNG's), the QML to show, the window's size and, optionally, a setup that builds fixtures and
// answers the root's initial properties, whether the page shows reduced motion, how long the picture
// waits for entrances and springs to come to rest (the test run does not wait), and, for a picture
// taken mid-motion, how long the page takes to come to rest after all.
struct ScreenshotPage
{
    QString name;
    QUrl source;
    QSize size;
    std::function<QVariantMap(const ScreenshotPageContext &)> setup = {};
    bool reducesMotion = false;
    std::chrono::milliseconds settleTime{0};
    std::chrono::milliseconds restTime{0};

    // How long the page takes to come to rest: what is still moving at that time is a matter of the
    // machine's speed.
    std::chrono::milliseconds timeToRest() const { return std::max(settleTime, restTime); }
};

// What a page needs while it is shown: a scratch folder and an owner for its setup's objects, reduce
// motion when the page asks for it, and the root's initial properties. Made before the page's window
// and kept until it is gone.
class ScreenshotPageFixture
{
public:
    explicit ScreenshotPageFixture(const ScreenshotPage &page);

    ScreenshotPageFixture(const ScreenshotPageFixture &) = delete;
    ScreenshotPageFixture &operator=(const ScreenshotPageFixture &) = delete;

    const QVariantMap &properties() const { return m_properties; }

private:
    QTemporaryDir m_scratch;
    QObject m_owner;
    std::optional<ReducedMotion> m_reducedMotion;
    QVariantMap m_properties;
};

// A QML file of tests/Views, such as the component gallery.
QUrl testViewsQml(const QString &fileName);

// Every page, in the order they are taken. Adding a page is adding one entry here.
const QList<ScreenshotPage> &screenshotPages();

} // namespace tovrel::test
