#include "support/Views/ObjectSearch.h"

#include <QQuickItem>

namespace tovrel::test {

QObject *findObject(QObject *root, const QString &objectName)
{
    if (root->objectName() == objectName) {
        return root;
    }
    for (QObject *child : root->children()) {
        if (QObject *found = findObject(child, objectName)) {
            return found;
        }
    }
    if (const auto *item = qobject_cast<QQuickItem *>(root)) {
        for (QQuickItem *child : item->childItems()) {
            if (QObject *found = findObject(child, objectName)) {
                return found;
            }
        }
    }
    return nullptr;
}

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
