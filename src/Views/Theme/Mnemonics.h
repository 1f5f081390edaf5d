#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// Quick Controls read an "&" in the text of a button, a menu item or a menu as the marker of a
// keyboard mnemonic: it is hidden or underlines the next character, and makes an Alt shortcut. Texts
// from data ("R&D") or our own ("Docs & PDFs") are given to those controls through `escaped`, and a
// control that draws its text itself shows it through `shown`.
class Mnemonics : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The text with every "&" doubled, so that the control shows it as it is.
    Q_INVOKABLE static QString escaped(const QString &text);
    // What a control shows for a text with markers: "&&" is one "&", a lone "&" is hidden.
    Q_INVOKABLE static QString shown(const QString &text);
};

} // namespace tovrel
