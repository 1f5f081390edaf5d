#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// One of the four kinds of memory the activity sheet's memory explainer shows as a card.
class MemoryKindCard
{
    Q_GADGET
    QML_VALUE_TYPE(memoryKindCard)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QColor color MEMBER color)
    Q_PROPERTY(QString bytesText MEMBER bytesText)
    Q_PROPERTY(QString percentText MEMBER percentText)
    Q_PROPERTY(QString explanation MEMBER explanation)

public:
    QString title;
    QColor color;
    QString bytesText;
    QString percentText;
    QString explanation;
};

} // namespace tovrel
