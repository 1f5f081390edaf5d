#pragma once

#include <QFont>
#include <QString>

namespace tovrel {

// A tile's name as shown: whole when it wraps into two lines of `width`, otherwise cut once in the
// middle, with an ellipsis, to the longest form that does; the end keeps the larger half, so the
// extension stays.
QString tileName(const QString &name, const QFont &font, qreal width);

// How many lines `text` takes at `width`, wrapped at word boundaries or anywhere, as a label does.
int wrappedLineCount(const QString &text, const QFont &font, qreal width);

} // namespace tovrel
