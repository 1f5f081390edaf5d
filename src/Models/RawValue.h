#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>

#include <optional>
#include <span>
#include <type_traits>

namespace tovrel {

// The case whose raw value equals the given one exactly, or none. Each enumeration with raw values
// specializes the form that matches its raw value type.
template <typename Enum> std::optional<Enum> fromRawValue(QStringView rawValue);
template <typename Enum> std::optional<Enum> fromRawValue(int rawValue);

// Every case of an iterable enumeration, in declaration order.
template <typename Enum> std::span<const Enum> allCases();

// The first of `cases` whose raw value equals `raw`, for the specializations of fromRawValue.
template <typename Enum, typename Raw>
std::optional<Enum> caseWithRawValue(std::span<const Enum> cases, const Raw &raw)
{
    for (const Enum candidate : cases) {
        if (rawValue(candidate) == raw) {
            return candidate;
        }
    }
    return std::nullopt;
}

// Hashing for every enumeration of ours, so they can key a QHash or QSet.
template <typename Enum>
requires std::is_enum_v<Enum> size_t qHash(Enum value, size_t seed = 0)
noexcept
{
    return ::qHash(static_cast<std::underlying_type_t<Enum>>(value), seed);
}

} // namespace tovrel
