/*
 * Narrows the application's state changes down to becameActive, dropping every state but active;
 * the relay is the connection's context, so deleting it ends the relaying.
 */
#include "Views/Workspace/ActivationSource.h"

#include <QGuiApplication>

namespace tovrel {

ActivationSource *ActivationSource::forApplication(QObject *parent)
{
    auto *relay = new ActivationSource(parent);
    QObject::connect(qGuiApp, &QGuiApplication::applicationStateChanged, relay,
                     [relay](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive) {
                             emit relay->becameActive();
                         }
                     });
    return relay;
}

} // namespace tovrel
