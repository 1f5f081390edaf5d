#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Keeps the delegates of a list or grid in the Tab order of their places on screen. A view puts the
// delegate it makes for an inserted row (an item put back) after all the others, and Tab follows the
// order of an item's children:
//     Component.onCompleted: DelegateTabOrder.place(row, index)
class DelegateTabOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Moves `delegate` before the first sibling delegate (one with an `index`) of a later row.
    Q_INVOKABLE static void place(QQuickItem *delegate, int index);
};

} // namespace tovrel
