#include "support/TemporaryUserHome.h"

#include <QFile>

namespace tovrel::test {

TemporaryUserHome::TemporaryUserHome()
{
    qputenv("HOME", QFile::encodeName(path()));
    qputenv("XDG_DATA_HOME", QFile::encodeName(filePath(QStringLiteral(".local/share"))));
}

QString TemporaryUserHome::trashFolder() const
{
    return filePath(QStringLiteral(".local/share/Trash"));
}

} // namespace tovrel::test
