/*
 * Hands QML an icon's style and its two outlines as SVG path text, forwarding each request and
 * keeping no state of its own.
 */
#include "Views/Components/GlassFileIcons.h"

#include "Views/Components/DocumentOutline.h"

namespace tovrel {

GlassFileIconStyle GlassFileIcons::style(const QString &path)
{
    return GlassFileIconStyle::forPath(path);
}

QString GlassFileIcons::documentPath(qreal width, qreal height)
{
    return documentShape({0, 0, width, height}).svgPath();
}

QString GlassFileIcons::foldPath(qreal width, qreal height)
{
    return foldShape({0, 0, width, height}).svgPath();
}

} // namespace tovrel
