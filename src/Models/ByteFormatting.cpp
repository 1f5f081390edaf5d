#include "Models/ByteFormatting.h"

#include <array>
#include <limits>

namespace tovrel::ByteFormatting {

namespace {

using Wide = unsigned __int128;

struct Unit
{
    const char *name;
    int fractionDigits;
};

constexpr std::array<Unit, 6> units{{{"bytes", 0}, {"KB", 0}, {"MB", 1}, {"GB", 2}, {"TB", 2}, {"PB", 2}}};

// Digits with a comma between every group of three, as English texts write them.
QString grouped(quint64 value)
{
    QString digits = QString::number(value);
    for (qsizetype position = digits.size() - 3; position > 0; position -= 3) {
        digits.insert(position, QLatin1Char(','));
    }
    return digits;
}

Wide power(Wide base, int exponent)
{
    Wide result = 1;
    for (int step = 0; step < exponent; ++step) {
        result *= base;
    }
    return result;
}

// byteCount / divisor in units of 1 / scale, rounded half to even as the platform's number
// formatter does; exact, so texts never depend on binary fractions.
Wide roundedQuotient(quint64 byteCount, Wide divisor, Wide scale)
{
    const Wide numerator = Wide(byteCount) * scale;
    Wide quotient = numerator / divisor;
    const Wide twiceRemainder = (numerator % divisor) * 2;
    if (twiceRemainder > divisor || (twiceRemainder == divisor && quotient % 2 == 1)) {
        ++quotient;
    }
    return quotient;
}

QString format(quint64 byteCount, quint64 base)
{
    if (byteCount == 0) {
        return QStringLiteral("Zero KB");
    }
    if (byteCount == 1) {
        return QStringLiteral("1 byte");
    }
    if (byteCount < base) {
        return grouped(byteCount) + QStringLiteral(" bytes");
    }
    int unit = 1;
    while (unit + 1 < int(units.size()) && Wide(byteCount) >= power(base, unit + 1)) {
        ++unit;
    }
    Wide scale = power(10, units[unit].fractionDigits);
    Wide shown = roundedQuotient(byteCount, power(base, unit), scale);
    // A value that rounds up to a whole next unit is written in that unit.
    if (unit + 1 < int(units.size()) && shown >= Wide(base) * scale) {
        ++unit;
        scale = power(10, units[unit].fractionDigits);
        shown = roundedQuotient(byteCount, power(base, unit), scale);
    }
    QString text = grouped(quint64(shown / scale));
    const int digits = units[unit].fractionDigits;
    if (digits > 0) {
        QString fraction = QString::number(quint64(shown % scale)).rightJustified(digits, QLatin1Char('0'));
        while (fraction.endsWith(QLatin1Char('0'))) {
            fraction.chop(1);
        }
        if (!fraction.isEmpty()) {
            text += QLatin1Char('.') + fraction;
        }
    }
    return text + QLatin1Char(' ') + QLatin1String(units[unit].name);
}

quint64 clampedToSignedRange(quint64 byteCount)
{
    constexpr quint64 largest = quint64(std::numeric_limits<qint64>::max());
    return byteCount > largest ? largest : byteCount;
}

} // namespace

QString string(qint64 byteCount)
{
    return format(byteCount < 0 ? 0 : quint64(byteCount), 1000);
}

QString string(quint64 byteCount)
{
    return format(clampedToSignedRange(byteCount), 1000);
}

QString memory(quint64 byteCount)
{
    return format(clampedToSignedRange(byteCount), 1024);
}

} // namespace tovrel::ByteFormatting
