// The info file written beside an item moved to the Trash, for an original path of any bytes: it must
// keep its three lines and give the path back unchanged to any reader of the standard.
#include "FuzzInput.h"

#include "Platform/FreedesktopTrash.h"

#include <QDateTime>
#include <QFile>
#include <QList>

#include <algorithm>

using namespace tovrel;

namespace {

bool isPlainPathByte(char byte)
{
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
           byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == '/' || byte == '%';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const QDateTime deletionDate(QDate(2024, 5, 9), QTime(10, 30), Qt::UTC);
    const QString originalPath = QFile::decodeName(fuzz::bytes(data, size));
    const QByteArray text = FreedesktopTrash::infoFileText(originalPath, deletionDate);

    const QList<QByteArray> lines = text.split('\n');
    fuzz::require(lines.size() == 4 && lines[0] == "[Trash Info]" && lines[1].startsWith("Path=") &&
                      lines[2].startsWith("DeletionDate=") && lines[3].isEmpty(),
                  "the info file has its header, path and date lines, and nothing else");
    const QByteArray value = lines[1].mid(5);
    fuzz::require(std::all_of(value.cbegin(), value.cend(), isPlainPathByte),
                  "the path value holds only unreserved characters, slashes and escapes");
    fuzz::require(QByteArray::fromPercentEncoding(value) == QFile::encodeName(originalPath),
                  "the path value decodes to the original path");
    return 0;
}
