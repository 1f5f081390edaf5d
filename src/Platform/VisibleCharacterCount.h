#pragma once

#include <QStringView>

namespace tovrel {

// Characters as a reader counts them (grapheme clusters), not UTF-16 units: an accented letter written
// with a combining mark, or an emoji, counts once.
qsizetype visibleCharacterCount(QStringView text);

} // namespace tovrel
