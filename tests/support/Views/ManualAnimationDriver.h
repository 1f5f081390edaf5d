#pragma once

#include <QAnimationDriver>

#include <chrono>

namespace tovrel::test {

// Drives every Qt Quick animation and transition by hand while it exists: time stands still until the
// test moves it on, so a test can stop an animation half way, deterministically, without sleeping.
class ManualAnimationDriver : public QAnimationDriver
{
public:
    ManualAnimationDriver();
    ~ManualAnimationDriver() override;

    ManualAnimationDriver(const ManualAnimationDriver &) = delete;
    ManualAnimationDriver &operator=(const ManualAnimationDriver &) = delete;

    // Moves the animations' time on by `step`, in frames of 16 ms.
    void advance(std::chrono::milliseconds step);
    qint64 elapsed() const override { return m_elapsed; }

private:
    qint64 m_elapsed = 0;
};

} // namespace tovrel::test
