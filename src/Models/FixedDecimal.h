#pragma once

#include <QString>

namespace tovrel {

// A number with `precision` digits after the point, as printf's "%.Nf" writes it in the "C" locale:
// halves that binary floating point cannot hold exactly round to the nearest stored value (42.25
// gives "42.2"), and the point is "." whatever the user's or the C library's locale.
QString fixedDecimal(double value, int precision);

} // namespace tovrel
