#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace tovrel {

// Shows files in the desktop's file manager and opens them with their default application. Both fail
// quietly: a missing file simply shows or opens nothing. One shared instance serves every screen, from
// QML as the FileManager singleton and from C++ as shared(); tests put a fake in its place.
class FileManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // The engine's instance: the shared one, which the engine does not own.
    static FileManager *create(QQmlEngine *, QJSEngine *);

    // The desktop's file manager, unless a replacement is in place.
    static FileManager &shared();
    // Makes `replacement` the shared instance (a test's fake) for engines made afterwards and for C++
    // callers; nullptr brings back the desktop's. The caller keeps ownership.
    static void replaceShared(FileManager *replacement);

    // Shows the file or folder selected in its folder.
    Q_INVOKABLE virtual void reveal(const QString &path) = 0;
    // Opens the file with its default application; an application bundle's folder opens as a folder.
    Q_INVOKABLE virtual void open(const QString &path) = 0;
};

} // namespace tovrel
