#include "support/Views/ManualAnimationDriver.h"

#include <QCoreApplication>

#include <algorithm>

namespace tovrel::test {

namespace {

constexpr qint64 frameMilliseconds = 16;

} // namespace

ManualAnimationDriver::ManualAnimationDriver()
{
    install();
}

ManualAnimationDriver::~ManualAnimationDriver()
{
    uninstall();
}

void ManualAnimationDriver::advance(std::chrono::milliseconds step)
{
    for (qint64 left = step.count(); left > 0; left -= frameMilliseconds) {
        // Animations that began join the timer through a queued call first.
        QCoreApplication::processEvents();
        m_elapsed += std::min(left, frameMilliseconds);
        QAnimationDriver::advance();
    }
}

} // namespace tovrel::test
