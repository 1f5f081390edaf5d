#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Keeps the delegates of a list or grid in the Tab order of their places on screen, which is also the
// order assistive technologies read them in. A list or grid view puts the delegate it makes for an
// inserted row (an item put back) after all the others, and moves no delegate among its siblings when
// rows move (a new sort), while Tab and the accessibility tree follow the order of an item's children:
//     Component.onCompleted: DelegateTabOrder.place(row, index)
class DelegateTabOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Moves `delegate` before the first sibling delegate of a later row, and again among its siblings
    // placed here whenever its `index` changes.
    Q_INVOKABLE static void place(QQuickItem *delegate, int index);
};

// Rides on a placed delegate and follows its `index`: once it changes, the placed delegates of the
// parent are stacked in the order of their indexes again. Several rows move at once and each
// delegate's index changes in turn, so every change sorts them all; the last one leaves the final order.
class DelegateTabPlace : public QObject
{
    Q_OBJECT

public:
    explicit DelegateTabPlace(QQuickItem *delegate);

    static DelegateTabPlace *of(const QQuickItem *item);
    // The delegate's row, or −1 on its way out.
    int index() const;

public slots:
    void reorder();

private:
    QQuickItem *m_delegate;
};

} // namespace tovrel
