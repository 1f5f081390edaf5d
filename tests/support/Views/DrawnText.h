#pragma once

#include <QList>
#include <QQuickItem>
#include <QString>

namespace tovrel::test {

// The text items at or below `root` whose text holds `part`.
QList<QQuickItem *> textsHolding(QQuickItem *root, const QString &part);

// The characters of a text item in the order they are drawn from left to right on one line.
QString drawnOrder(const QQuickItem *text);

} // namespace tovrel::test
