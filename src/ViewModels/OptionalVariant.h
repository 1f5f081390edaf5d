#pragma once

#include <QVariant>

#include <optional>

namespace tovrel {

// An optional as QML sees it: the value, or an invalid QVariant, which QML reads as undefined.
template <typename T> QVariant optionalVariant(const std::optional<T> &value)
{
    return value ? QVariant::fromValue(*value) : QVariant();
}

// A text written from QML: none for undefined or null, else the text.
inline std::optional<QString> optionalText(const QVariant &value)
{
    if (!value.isValid() || value.isNull()) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace tovrel
