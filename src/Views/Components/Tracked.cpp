/*
 * Keeps the store's entry in step with the key and the store: each setter forgets the old pair
 * before it records the new one, and destruction forgets the last.
 */
#include "Views/Components/Tracked.h"

namespace tovrel {

TrackedAttached::TrackedAttached(QObject *attachee)
    : QObject(attachee), m_item(qobject_cast<QQuickItem *>(attachee))
{}

TrackedAttached::~TrackedAttached()
{
    forget();
}

void TrackedAttached::setKey(const QString &key)
{
    if (key == m_key) {
        return;
    }
    forget();
    m_key = key;
    record();
    emit keyChanged();
}

void TrackedAttached::setStore(FrameStore *store)
{
    if (store == m_store) {
        return;
    }
    forget();
    m_store = store;
    record();
    emit storeChanged();
}

void TrackedAttached::forget()
{
    // The guarded pointer turns null when the store is destroyed first, so nothing is called on it
    // then.
    if (m_store && !m_key.isEmpty()) {
        m_store->forget(m_key, m_item);
    }
}

void TrackedAttached::record()
{
    if (m_store && m_item && !m_key.isEmpty()) {
        m_store->record(m_key, m_item);
    }
}

} // namespace tovrel
