#include "Platform/VisibleCharacterCount.h"

#include <QTextBoundaryFinder>

namespace tovrel {

qsizetype visibleCharacterCount(QStringView text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

} // namespace tovrel
