#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Names a popup's node, such as a menu's by its title:
//     AccessiblePopup.name: title
// The node assistive technologies meet is the popup's own item, which QML cannot reach, and
// `Accessible` attaches to items only, which a popup is not.
class AccessiblePopupAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)

public:
    explicit AccessiblePopupAttached(QObject *popup);

    QString name() const { return m_name; }
    void setName(const QString &name);

signals:
    void nameChanged();

private:
    QObject *m_popup;
    QString m_name;
};

class AccessiblePopup : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("AccessiblePopup is an attached property.")
    QML_ATTACHED(AccessiblePopupAttached)

public:
    static AccessiblePopupAttached *qmlAttachedProperties(QObject *object)
    {
        return new AccessiblePopupAttached(object);
    }
};

} // namespace tovrel
