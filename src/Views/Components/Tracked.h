#pragma once

#include "Views/Components/FrameStore.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Keeps the item it is attached to in a FrameStore under a key while the item exists:
//     Tracked.key: model.id
//     Tracked.store: frames
class TrackedAttached : public QObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString key READ key WRITE setKey NOTIFY keyChanged)
    Q_PROPERTY(tovrel::FrameStore *store READ store WRITE setStore NOTIFY storeChanged)

public:
    explicit TrackedAttached(QObject *attachee);
    ~TrackedAttached() override;

    QString key() const { return m_key; }
    void setKey(const QString &key);
    FrameStore *store() const { return m_store; }
    void setStore(FrameStore *store);

signals:
    void keyChanged();
    void storeChanged();

private:
    void forget();
    void record();

    QQuickItem *m_item;
    QString m_key;
    QPointer<FrameStore> m_store;
};

class Tracked : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Tracked is an attached property.")
    QML_ATTACHED(TrackedAttached)

public:
    static TrackedAttached *qmlAttachedProperties(QObject *object) { return new TrackedAttached(object); }
};

} // namespace tovrel
