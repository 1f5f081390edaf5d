#include "Views/Components/AccessiblePopup.h"

#include <QQmlProperty>
#include <QQuickItem>
#include <QtQml/qqml.h>

namespace tovrel {

AccessiblePopupAttached::AccessiblePopupAttached(QObject *popup) : QObject(popup), m_popup(popup) {}

void AccessiblePopupAttached::setName(const QString &name)
{
    if (name == m_name) {
        return;
    }
    m_name = name;
    // The popup makes its item as it is made, as its own child.
    const QList<QQuickItem *> items =
        m_popup->findChildren<QQuickItem *>(QString(), Qt::FindDirectChildrenOnly);
    for (QQuickItem *item : items) {
        if (item->inherits("QQuickPopupItem")) {
            // Through the popup's context, where `Accessible` is known.
            QQmlProperty(item, QStringLiteral("Accessible.name"), qmlContext(m_popup)).write(name);
        }
    }
    emit nameChanged();
}

} // namespace tovrel
