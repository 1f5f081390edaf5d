#pragma once

#include "Views/Desktop/FileManager.h"

#include <QStringList>

namespace tovrel::test {

// Records what the screens ask of the file manager; while it exists it is the shared one, so create
// it before the scene whose QML should reach it.
class FakeFileManager final : public FileManager
{
    Q_OBJECT

public:
    FakeFileManager() { FileManager::replaceShared(this); }
    ~FakeFileManager() override { FileManager::replaceShared(nullptr); }

    void reveal(const QString &path) override { revealed << path; }
    void open(const QString &path) override { opened << path; }

    QStringList revealed;
    QStringList opened;
};

} // namespace tovrel::test
