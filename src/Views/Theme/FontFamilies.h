#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The three font families of the interface, named rather than left to fontconfig's default (which
// changes with what is installed). Lato's ten digits share one advance at every weight we use, so it
// also stands in wherever figures need monospaced digits.
class FontFamilies : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString text READ text CONSTANT)
    Q_PROPERTY(QString monospaced READ monospaced CONSTANT)
    Q_PROPERTY(QString symbols READ symbols CONSTANT)

public:
    using QObject::QObject;

    static QString text() { return QStringLiteral("Lato"); }
    static QString monospaced() { return QStringLiteral("JetBrains Mono"); }
    static QString symbols() { return QStringLiteral("Material Icons"); }

    // Makes the text family the application's default font, for text that sets no family of its own.
    static void applyToApplication();
};

} // namespace tovrel
