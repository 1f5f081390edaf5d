/*
 * Turns "Glass/icon-home" into "qrc:/Tovrel/Glass/icon-home.svg", without checking that such a
 * resource exists.
 */
#include "Views/Assets.h"

namespace tovrel {

QUrl Assets::url(const QString &name) const
{
    return QUrl(QStringLiteral("qrc:/Tovrel/") + name + QStringLiteral(".svg"));
}

} // namespace tovrel
