#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// A name or path as shown on at most two lines of `width`: whole when it wraps into two lines,
// otherwise cut once in the middle, with an ellipsis, to the longest form that does; the end keeps the
// larger half, so a file's extension stays.
QString cutToTwoLines(const QString &text, const QFont &font, qreal width);

// How many lines `text` takes at `width`, wrapped at word boundaries or anywhere, as a label does.
int wrappedLineCount(const QString &text, const QFont &font, qreal width);

// The same for the views, whose label wraps at word boundaries or anywhere (tile names, panel rows):
//     text: TwoLineText.cut(tile.name, font, width)
class TwoLineText : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static QString cut(const QString &text, const QFont &font, qreal width)
    {
        return cutToTwoLines(text, font, width);
    }
};

} // namespace tovrel
