/*
 * Finds text items by content and works out the visual order of their characters, for checking how
 * text with mixed or overridden direction really appears.
 */
#include "support/Views/DrawnText.h"

#include <QFont>
#include <QTextLayout>

#include <algorithm>
#include <utility>

namespace tovrel::test {

QList<QQuickItem *> textsHolding(QQuickItem *root, const QString &part)
{
    QList<QQuickItem *> found;
    // Matched by class name, so derived types count too. An empty `part` matches each text item.
    if (root->inherits("QQuickText") && root->property("text").toString().contains(part)) {
        found << root;
    }
    for (QQuickItem *child : root->childItems()) {
        found << textsHolding(child, part);
    }
    return found;
}

QString drawnOrder(const QQuickItem *text)
{
    const QString shown = text->property("text").toString();
    QTextLayout layout(shown, text->property("font").value<QFont>());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    QList<std::pair<qreal, QChar>> drawn;
    for (int at = 0; at < shown.size(); ++at) {
        // Pairs each character with its x position; sorting by it turns stored order into visual
        // order, so three right-to-left letters 1 2 3 come back as 3 2 1.
        drawn.append({line.cursorToX(at), shown.at(at)});
    }
    // Stable, so characters at the same x keep their stored order.
    std::stable_sort(drawn.begin(), drawn.end(),
                     [](const auto &left, const auto &right) { return left.first < right.first; });
    QString order;
    for (const auto &[x, character] : drawn) {
        order += character;
    }
    return order;
}

} // namespace tovrel::test
