#include "Views/Theme/Motion.h"

#include "Platform/CommandOutputReader.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <numbers>

namespace tovrel {

namespace {

constexpr std::chrono::milliseconds gsettingsTimeLimit{2000};

std::optional<QByteArray> readGnomeAnimationSetting()
{
    return CommandOutputReader::read(QStringLiteral("gsettings"),
                                     {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.interface"),
                                      QStringLiteral("enable-animations")},
                                     gsettingsTimeLimit);
}

} // namespace

SpringParameters springParameters(qreal response, qreal dampingFraction)
{
    // One step maps (distance, velocity) linearly; its determinant is 1 − damping and its trace
    // 2 − damping − spring × h. Choosing both as the ideal spring's poles sampled every h seconds,
    // e^(−2ζωh) and 2·e^(−ζωh)·cos(ω√(1−ζ²)h), gives the parameters below.
    const qreal omega = 2 * std::numbers::pi / response;
    const qreal decay = std::exp(-dampingFraction * omega * springStepSeconds);
    const qreal discriminant = 1 - dampingFraction * dampingFraction;
    const qreal oscillation = discriminant >= 0
                                  ? std::cos(omega * std::sqrt(discriminant) * springStepSeconds)
                                  : std::cosh(omega * std::sqrt(-discriminant) * springStepSeconds);
    const qreal damping = 1 - decay * decay;
    const qreal spring = (1 + decay * decay - 2 * decay * oscillation) / springStepSeconds;
    return {spring, damping};
}

std::optional<bool> reduceMotionOverride(const QByteArray &environmentValue)
{
    if (environmentValue == "1") {
        return true;
    }
    if (environmentValue == "0") {
        return false;
    }
    return std::nullopt;
}

bool reduceMotionFromAnimationSetting(const std::optional<QByteArray> &gsettingsOutput)
{
    return gsettingsOutput && gsettingsOutput->trimmed() == "false";
}

Motion::Motion(const QByteArray &environmentValue, AnimationSettingReader reader, QObject *parent)
    : QObject(parent)
{
    if (const std::optional<bool> decided = reduceMotionOverride(environmentValue)) {
        m_reduce = *decided;
        return;
    }
    // A watcher delivers the answer on this object's thread; a continuation may run on the worker
    // when the read has already finished.
    auto *watcher = new QFutureWatcher<std::optional<QByteArray>>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher] {
        const bool reduce = reduceMotionFromAnimationSetting(watcher->result());
        watcher->deleteLater();
        if (reduce != m_reduce) {
            m_reduce = reduce;
            emit reduceChanged();
        }
    });
    watcher->setFuture(QtConcurrent::run(std::move(reader)));
}

Motion *Motion::create(QQmlEngine *, QJSEngine *)
{
    return new Motion(qgetenv("TOVREL_REDUCE_MOTION"), readGnomeAnimationSetting);
}

SpringParameters Motion::spring(qreal response, qreal dampingFraction) const
{
    return springParameters(response, dampingFraction);
}

} // namespace tovrel
