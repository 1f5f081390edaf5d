#include "Models/FixedDecimal.h"

#include <array>
#include <charconv>

namespace tovrel {

QString fixedDecimal(double value, int precision)
{
    // to_chars never reads the locale. The buffer holds every digit of the largest double, so no
    // value is cut off.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, precision);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}

} // namespace tovrel
