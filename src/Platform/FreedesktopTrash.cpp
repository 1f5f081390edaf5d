#include "Platform/FreedesktopTrash.h"

#include "Platform/FileDescriptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <cerrno>
#include <cstdio>
#include <utility>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {
namespace {

// Only reached if every candidate name is taken, which would take a trash of absurd size.
constexpr int maximumNameAttempts = 100000;

// An open trash folder: where its items go, and where their info files go.
struct TrashFolder
{
    QString filesPath;
    FileDescriptor files;
    FileDescriptor info;
};

using TrashFolderOrError = std::variant<TrashFolder, TrashError>;

TrashError systemError(int errorNumber)
{
    return {errorNumber, qt_error_string(errorNumber)};
}

TrashMoveResult failedMove(int errorNumber)
{
    return {{}, systemError(errorNumber)};
}

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

bool entryExists(const QString &path)
{
    struct stat status;
    return ::lstat(encoded(path).constData(), &status) == 0;
}

// Creates every missing folder of an absolute path with the given mode; errno tells why it failed.
bool makeFolders(const QString &path, mode_t mode)
{
    QString current;
    for (const QString &component : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        current += QLatin1Char('/') + component;
        struct stat status;
        if (::stat(encoded(current).constData(), &status) == 0)
            continue;
        if (::mkdir(encoded(current).constData(), mode) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

// Opens the folder `name` inside `parent`, creating it (mode 0700) when missing. Never follows a
// link; with requireOwnership the folder must belong to the current user. errno tells why it failed.
FileDescriptor openTrashSubfolder(int parent, const char *name, bool requireOwnership)
{
    if (::mkdirat(parent, name, 0700) != 0 && errno != EEXIST)
        return {};
    FileDescriptor folder(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.isValid() || !requireOwnership)
        return folder;
    struct stat status;
    if (::fstat(folder.get(), &status) != 0)
        return {};
    if (status.st_uid != ::geteuid()) {
        errno = EPERM;
        return {};
    }
    return folder;
}

TrashFolderOrError openFilesAndInfo(const QString &trashPath, const FileDescriptor &trash)
{
    TrashFolder folder;
    folder.files = openTrashSubfolder(trash.get(), "files", false);
    if (!folder.files.isValid())
        return systemError(errno);
    folder.info = openTrashSubfolder(trash.get(), "info", false);
    if (!folder.info.isValid())
        return systemError(errno);
    folder.filesPath = trashPath + QStringLiteral("/files");
    return folder;
}

TrashFolderOrError openHomeTrash(const QString &homeTrashPath)
{
    if (!makeFolders(homeTrashPath, 0700))
        return systemError(errno);
    FileDescriptor trash(::open(encoded(homeTrashPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!trash.isValid())
        return systemError(errno);
    return openFilesAndInfo(homeTrashPath, trash);
}

// $topdir/.Trash/$uid when $topdir/.Trash is a real folder with the sticky bit, else $topdir/.Trash-$uid.
TrashFolderOrError openVolumeTrash(const QString &topDirectory)
{
    FileDescriptor top(::open(encoded(topDirectory).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!top.isValid())
        return systemError(errno);
    const QByteArray userId = QByteArray::number(::geteuid());
    const QString topPrefix = topDirectory == QLatin1String("/") ? QString() : topDirectory;

    struct stat shared;
    if (::fstatat(top.get(), ".Trash", &shared, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(shared.st_mode) &&
        (shared.st_mode & S_ISVTX)) {
        FileDescriptor sharedTrash(
            ::openat(top.get(), ".Trash", O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (sharedTrash.isValid()) {
            FileDescriptor trash = openTrashSubfolder(sharedTrash.get(), userId.constData(), true);
            if (trash.isValid())
                return openFilesAndInfo(topPrefix + QStringLiteral("/.Trash/") + QString::fromLatin1(userId),
                                        trash);
        }
    }
    const QByteArray ownName = ".Trash-" + userId;
    FileDescriptor trash = openTrashSubfolder(top.get(), ownName.constData(), true);
    if (!trash.isValid())
        return systemError(errno);
    return openFilesAndInfo(topPrefix + QLatin1Char('/') + QString::fromLatin1(ownName), trash);
}

QString nearestExistingFolder(QString path)
{
    while (!QFileInfo::exists(path) && path != QLatin1String("/"))
        path = QFileInfo(path).path();
    return path;
}

// The highest folder above `folder` that still lies on `device`: the top of its volume.
QString topDirectoryOf(QString folder, quint64 device, const FreedesktopTrash::DeviceProbe &deviceOf)
{
    while (folder != QLatin1String("/")) {
        const QString parent = QFileInfo(folder).path();
        if (deviceOf(parent) != device)
            break;
        folder = parent;
    }
    return folder;
}

// "notes.txt", "notes 2.txt", "notes 3.txt", ...; a leading dot is part of the name, not a suffix.
QString candidateName(const QString &name, int attempt)
{
    if (attempt == 1)
        return name;
    const qsizetype dot = name.indexOf(QLatin1Char('.'), 1);
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString suffix = dot < 0 ? QString() : name.mid(dot);
    return stem + QLatin1Char(' ') + QString::number(attempt) + suffix;
}

bool writeAll(int descriptor, const QByteArray &data)
{
    for (qsizetype written = 0; written < data.size();) {
        const ssize_t count = ::write(descriptor, data.constData() + written, size_t(data.size() - written));
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            return false;
        written += count;
    }
    return true;
}

// The info file is written first with an exclusive create, which reserves the name; the item is then
// renamed in without ever replacing anything. A failed rename takes its info file away again.
TrashMoveResult moveIntoFolder(const QString &itemPath, const TrashFolder &folder, const QString &name,
                               const QByteArray &infoText)
{
    for (int attempt = 1; attempt <= maximumNameAttempts; ++attempt) {
        const QByteArray candidate = encoded(candidateName(name, attempt));
        struct stat existing;
        if (::fstatat(folder.files.get(), candidate.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT)
            return failedMove(errno);

        const QByteArray infoName = candidate + ".trashinfo";
        FileDescriptor infoFile(::openat(folder.info.get(), infoName.constData(),
                                         O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!infoFile.isValid()) {
            if (errno == EEXIST)
                continue;
            return failedMove(errno);
        }
        const bool written = writeAll(infoFile.get(), infoText);
        const int writeError = errno;
        infoFile = FileDescriptor();
        if (!written) {
            ::unlinkat(folder.info.get(), infoName.constData(), 0);
            return failedMove(writeError);
        }

        if (::renameat2(AT_FDCWD, encoded(itemPath).constData(), folder.files.get(), candidate.constData(),
                        RENAME_NOREPLACE) == 0)
            return {folder.filesPath + QLatin1Char('/') + QFile::decodeName(candidate), std::nullopt};
        const int renameError = errno;
        ::unlinkat(folder.info.get(), infoName.constData(), 0);
        if (renameError != EEXIST)
            return failedMove(renameError);
    }
    return failedMove(EEXIST);
}

// After a put back: files/NAME's info file is info/NAME.trashinfo beside it.
void removeInfoFile(const QString &trashPath)
{
    const QFileInfo item(trashPath);
    const QFileInfo filesFolder(item.path());
    if (filesFolder.fileName() != QLatin1String("files"))
        return;
    const QString infoPath =
        filesFolder.path() + QStringLiteral("/info/") + item.fileName() + QStringLiteral(".trashinfo");
    ::unlink(encoded(infoPath).constData());
}

} // namespace

FreedesktopTrash::FreedesktopTrash(QString homeTrashPath, Clock now, DeviceProbe deviceOf)
    : m_homeTrashPath(std::move(homeTrashPath)), m_now(std::move(now)), m_deviceOf(std::move(deviceOf))
{}

QString FreedesktopTrash::defaultHomeTrashPath()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (!QDir::isAbsolutePath(dataHome)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home))
            return {};
        dataHome = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(dataHome + QStringLiteral("/Trash"));
}

QByteArray FreedesktopTrash::infoFileText(const QString &originalPath, const QDateTime &deletionDate)
{
    return "[Trash Info]\nPath=" + QUrl::toPercentEncoding(encoded(originalPath), "/") + "\nDeletionDate=" +
           deletionDate.toLocalTime().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")).toLatin1() + '\n';
}

std::optional<quint64> FreedesktopTrash::deviceOfPath(const QString &path)
{
    struct stat status;
    if (::stat(encoded(path).constData(), &status) != 0)
        return std::nullopt;
    return quint64(status.st_dev);
}

TrashMoveResult FreedesktopTrash::moveToTrash(const QString &path) const
{
    if (!QDir::isAbsolutePath(path) || !QDir::isAbsolutePath(m_homeTrashPath))
        return failedMove(EINVAL);
    const QString itemPath = QDir::cleanPath(path);
    const QString name = QFileInfo(itemPath).fileName();
    if (name.isEmpty())
        return failedMove(EINVAL);
    if (!entryExists(itemPath))
        return failedMove(errno);

    // The item itself may be a link: only the folder holding it is resolved.
    const QString parent = QFileInfo(QFileInfo(itemPath).path()).canonicalFilePath();
    const std::optional<quint64> itemDevice = parent.isEmpty() ? std::nullopt : m_deviceOf(parent);
    if (!itemDevice)
        return failedMove(ENOENT);

    const QString homeTrashPath = QDir::cleanPath(m_homeTrashPath);
    const bool inHomeTrash = m_deviceOf(nearestExistingFolder(homeTrashPath)) == itemDevice;
    const QString topDirectory = inHomeTrash ? QString() : topDirectoryOf(parent, *itemDevice, m_deviceOf);
    TrashFolderOrError opened = inHomeTrash ? openHomeTrash(homeTrashPath) : openVolumeTrash(topDirectory);
    if (const TrashError *error = std::get_if<TrashError>(&opened))
        return {{}, *error};
    const TrashFolder &folder = std::get<TrashFolder>(opened);
    if (!QDir::isAbsolutePath(folder.filesPath))
        return failedMove(EINVAL);

    // Info files of the home trash hold absolute paths; those of a volume's trash hold paths relative
    // to the top of the volume, as the standard asks.
    const QString originalPath =
        inHomeTrash ? itemPath : QDir(topDirectory).relativeFilePath(parent + QLatin1Char('/') + name);
    return moveIntoFolder(itemPath, folder, name, infoFileText(originalPath, m_now()));
}

std::optional<TrashError> FreedesktopTrash::putBack(const QString &trashPath,
                                                    const QString &originalPath) const
{
    if (!QDir::isAbsolutePath(trashPath) || !QDir::isAbsolutePath(originalPath))
        return systemError(EINVAL);
    const QString source = QDir::cleanPath(trashPath);
    const QString target = QDir::cleanPath(originalPath);
    if (!makeFolders(QFileInfo(target).path(), 0777))
        return systemError(errno);
    if (::renameat2(AT_FDCWD, encoded(source).constData(), AT_FDCWD, encoded(target).constData(),
                    RENAME_NOREPLACE) != 0)
        return systemError(errno);
    removeInfoFile(source);
    return std::nullopt;
}

} // namespace tovrel
