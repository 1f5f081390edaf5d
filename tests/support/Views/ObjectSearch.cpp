/*
 * Walks QML scenes through both the object tree and the item tree. findObject() and runningIn()
 * are visitors on searchObjects(), while drawnTexts() recurses through child items alone.
 */
#include "support/Views/ObjectSearch.h"

#include <QQuickItem>
#include <QSet>

#include <algorithm>
#include <iterator>

namespace tovrel::test {

QObject *searchObjects(QObject *root, const std::function<bool(QObject *)> &visit)
{
    // Depth first, an object's children before its child items, as a recursive search would go.
    QSet<QObject *> seen;
    QList<QObject *> pending{root};
    while (!pending.isEmpty()) {
        QObject *object = pending.takeLast();
        // An item is often both a child object and a child item of the same parent, so it can be
        // pending twice.
        if (seen.contains(object)) {
            continue;
        }
        seen.insert(object);
        if (visit(object)) {
            return object;
        }
        // The list is a stack, so what is pushed last is visited first. With children A, B and
        // items C, D it holds D, C, B, A, and A is taken next.
        if (const auto *item = qobject_cast<QQuickItem *>(object)) {
            const QList<QQuickItem *> items = item->childItems();
            std::copy(items.crbegin(), items.crend(), std::back_inserter(pending));
        }
        const QObjectList children = object->children();
        std::copy(children.crbegin(), children.crend(), std::back_inserter(pending));
    }
    return nullptr;
}

QObject *findObject(QObject *root, const QString &objectName)
{
    return searchObjects(root, [&objectName](QObject *object) { return object->objectName() == objectName; });
}

QStringList runningIn(QObject *root)
{
    QStringList running;
    searchObjects(root, [&running](QObject *object) {
        if (object->metaObject()->indexOfProperty("running") >= 0 && object->property("running").toBool()) {
            running << QLatin1String(object->metaObject()->className()) + QLatin1Char(' ') +
                           object->objectName();
        }
        // Never answering true makes the search visit everything.
        return false;
    });
    return running;
}

// The control's own text is left out, and hidden items are included.
QStringList drawnTexts(const QQuickItem *control)
{
    QStringList texts;
    for (const QQuickItem *child : control->childItems()) {
        if (child->inherits("QQuickText")) {
            texts << child->property("text").toString();
        }
        texts << drawnTexts(child);
    }
    return texts;
}

} // namespace tovrel::test
