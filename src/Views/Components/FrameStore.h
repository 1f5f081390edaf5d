#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tovrel {

// Where tracked items are on screen, by key (a shelf tile's path, a dock button's section, "bin"), in
// the coordinates of `space` (the workspace's root). It keeps the items, not their frames: a frame is
// measured when it is read, so layout changes cost nothing and redraw nothing. An item has no frame once
// it is destroyed, hidden, or scrolled out of a clipping area around it.
class FrameStore : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem *space READ space WRITE setSpace NOTIFY spaceChanged)

public:
    using QObject::QObject;

    QQuickItem *space() const { return m_space; }
    void setSpace(QQuickItem *space);

    // The item shown under `key` from now on.
    void record(const QString &key, QQuickItem *item);
    // Removes the key only while it still names this item, so a newer item under the key stays.
    void forget(const QString &key, const QQuickItem *item);

    std::optional<QRectF> frame(const QString &key) const;
    // For QML: the frame, or the zero rectangle when there is none.
    Q_INVOKABLE QRectF frameOrZero(const QString &key) const;

signals:
    void spaceChanged();

private:
    QPointer<QQuickItem> m_space;
    QHash<QString, QPointer<QQuickItem>> m_items;
};

} // namespace tovrel
