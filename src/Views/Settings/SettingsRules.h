#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// What the settings window shows: the version of this build and the rows' texts.
class SettingsRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)

public:
    using QObject::QObject;

    // The short version, then the build number in brackets, as in "1.4 (27)"; an entry the build lacks
    // is empty, so neither reads " ()".
    static QString versionText(const QString &shortVersion, const QString &buildNumber);
    // This build's.
    static QString version();

    // Whether the access row reads "On" for a status's case name; otherwise it offers the settings.
    Q_INVOKABLE static bool showsAccessOn(const QString &fullDiskAccessStatus);

    // A row as assistive technologies read it: "Version, 0.1.0 (1)", or the label alone without a value.
    Q_INVOKABLE static QString rowName(const QString &label, const QString &value);
};

} // namespace tovrel
