#include "Views/Components/TwoLineText.h"

#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace tovrel {

namespace {

constexpr int maximumLines = 2;
// Kept free at the right, so that the label, laying the text out itself, never needs a third line.
constexpr qreal slack = 1;

QList<qsizetype> graphemeBoundaries(const QString &text)
{
    QList<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    for (qsizetype at = 0; at >= 0; at = finder.toNextBoundary()) {
        boundaries << at;
    }
    return boundaries;
}

} // namespace

int wrappedLineCount(const QString &text, const QFont &font, qreal width)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return lines;
}

QString cutToTwoLines(const QString &text, const QFont &font, qreal width)
{
    const qreal usable = width - slack;
    if (usable <= 0 || wrappedLineCount(text, font, usable) <= maximumLines) {
        return text;
    }
    // Boundaries between characters as the reader sees them, so no cut splits one.
    const QList<qsizetype> bounds = graphemeBoundaries(text);
    const qsizetype characters = bounds.size() - 1;
    const auto cut = [&](qsizetype kept) {
        const qsizetype tail = (kept + 1) / 2;
        const qsizetype head = kept - tail;
        return text.left(bounds.at(head)) + QChar(0x2026) + text.mid(bounds.at(characters - tail));
    };
    // The most characters that still fit.
    qsizetype fitting = 0;
    qsizetype tooMany = characters;
    while (tooMany - fitting > 1) {
        const qsizetype kept = (fitting + tooMany) / 2;
        if (wrappedLineCount(cut(kept), font, usable) <= maximumLines) {
            fitting = kept;
        } else {
            tooMany = kept;
        }
    }
    return cut(fitting);
}

} // namespace tovrel
