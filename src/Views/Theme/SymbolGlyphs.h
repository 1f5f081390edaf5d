#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The one table from the symbol names the screens and findings use to the Material Icons glyphs that
// stand for them; a glyph is chosen by its ligature name, which the symbol font draws as one glyph.
class SymbolGlyphs : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Shown for a name the table does not know, so a missing entry never shows the name as a word.
    static QString fallback() { return QStringLiteral("help_outline"); }

    static const QHash<QString, QString> &table();

    // The ligature of a symbol name, or the fallback.
    Q_INVOKABLE static QString glyph(const QString &symbolName);
};

} // namespace tovrel
