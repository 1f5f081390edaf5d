#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Tells when the application becomes the active one. The root view listens to the application's own
// unless it is handed another one (tests emit becameActive themselves).
class ActivationSource : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

    // A source that follows the running application's state, owned by `parent`.
    static ActivationSource *forApplication(QObject *parent);

signals:
    void becameActive();
};

} // namespace tovrel
