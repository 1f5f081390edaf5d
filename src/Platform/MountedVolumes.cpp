#include "Platform/MountedVolumes.h"

#include "Platform/SmallFileReader.h"

#include <QFile>

namespace tovrel::MountedVolumes {

namespace {

constexpr int mountPointField = 4;

bool isOctalDigit(char character)
{
    return character >= '0' && character <= '7';
}

QByteArray unescaped(const QByteArray &field)
{
    QByteArray bytes;
    bytes.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && isOctalDigit(field[i + 1]) &&
            isOctalDigit(field[i + 2]) && isOctalDigit(field[i + 3])) {
            bytes.append(
                char(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0')));
            i += 3;
            continue;
        }
        bytes.append(field[i]);
    }
    return bytes;
}

} // namespace

std::optional<QString> mountPointOfLine(const QByteArray &line)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() <= mountPointField || !fields[mountPointField].startsWith('/'))
        return std::nullopt;
    return QFile::decodeName(unescaped(fields[mountPointField]));
}

QStringList topFolders(const QString &mountInfoPath)
{
    QStringList folders;
    const std::optional<QByteArray> list = SmallFileReader::read(mountInfoPath, 16 << 20);
    if (!list)
        return folders;
    for (const QByteArray &line : list->split('\n')) {
        const std::optional<QString> folder = mountPointOfLine(line);
        if (folder && !folders.contains(*folder))
            folders.append(*folder);
    }
    return folders;
}

} // namespace tovrel::MountedVolumes
