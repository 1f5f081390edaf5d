#include "Views/Desktop/FileManager.h"

#include "Views/Desktop/DesktopFileManager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

namespace tovrel {

namespace {

QPointer<FileManager> replacementFileManager;

} // namespace

FileManager *FileManager::create(QQmlEngine *, QJSEngine *)
{
    FileManager *instance = &shared();
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

FileManager &FileManager::shared()
{
    if (replacementFileManager) {
        return *replacementFileManager;
    }
    // Goes with the application, before the bus it may still be waiting on.
    static DesktopFileManager *desktop = new DesktopFileManager(QCoreApplication::instance());
    return *desktop;
}

void FileManager::replaceShared(FileManager *replacement)
{
    replacementFileManager = replacement;
}

} // namespace tovrel
