#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The symbol and the two gradient colours (0xRRGGBB) of a drawn file icon, chosen by file type.
struct GlassFileIconStyle
{
    Q_GADGET
    QML_VALUE_TYPE(glassFileIconStyle)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(quint32 top MEMBER top)
    Q_PROPERTY(quint32 bottom MEMBER bottom)

public:
    QString symbol;
    quint32 top = 0;
    quint32 bottom = 0;

    bool operator==(const GlassFileIconStyle &) const = default;

    // The style of the first type filter (videos, archives, installers, audio, documents) that
    // accepts the path; the generic document style when none does.
    static GlassFileIconStyle forPath(const QString &path);
};

} // namespace tovrel
