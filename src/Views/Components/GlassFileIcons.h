#pragma once

#include "Views/Components/GlassFileIconStyle.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// What GlassFileIcon, DocumentShape and FoldShape ask of GlassFileIconStyle and DocumentOutline.
class GlassFileIcons : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static tovrel::GlassFileIconStyle style(const QString &path);
    // SVG paths of the outlines for a width × height box at the origin.
    Q_INVOKABLE static QString documentPath(qreal width, qreal height);
    Q_INVOKABLE static QString foldPath(qreal width, qreal height);
};

} // namespace tovrel
