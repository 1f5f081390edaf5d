#include "Platform/FreedesktopTrash.h"

#include "Models/PathComponents.h"
#include "Platform/FileDescriptor.h"
#include "Platform/LongPath.h"
#include "Platform/PathForms.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel {
namespace {

// Only reached if every candidate name is taken, which would take a trash of absurd size.
constexpr int maximumNameAttempts = 100000;
constexpr const char *infoSuffix = ".trashinfo";

// An open trash folder: where its items go, and where their info files go.
struct TrashFolder
{
    QString filesPath;
    FileDescriptor files;
    FileDescriptor info;
    qsizetype longestName = NAME_MAX; // in bytes, as the file systems of both folders allow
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

// Opens an absolute folder path of any length, creating every missing folder on the way with the given
// mode and following links as a plain path would; errno tells why it failed.
FileDescriptor openFolders(const QString &path, mode_t mode)
{
    FileDescriptor folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (const QString &component : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (!folder.isValid())
            break;
        const QByteArray name = encoded(component);
        FileDescriptor next(::openat(folder.get(), name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.isValid() && errno == ENOENT) {
            if (::mkdirat(folder.get(), name.constData(), mode) != 0 && errno != EEXIST)
                return {};
            next = FileDescriptor(::openat(folder.get(), name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        }
        folder = std::move(next);
    }
    return folder;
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
    for (const FileDescriptor *part : {&folder.files, &folder.info}) {
        const long longest = ::fpathconf(part->get(), _PC_NAME_MAX);
        if (longest > 0)
            folder.longestName = std::min<qsizetype>(folder.longestName, longest);
    }
    return folder;
}

TrashFolderOrError openHomeTrash(const QString &homeTrashPath)
{
    const FileDescriptor trash = openFolders(homeTrashPath, 0700);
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

// Paths here may be longer than Qt's file names take apart correctly, so they are split as text and
// reached through LongPath.
bool entryExists(const QString &path)
{
    const LongPath place(path);
    struct stat status;
    return place.isReachable() && ::fstatat(place.folder(), place.rest(), &status, 0) == 0;
}

QString nearestExistingFolder(QString path)
{
    while (path.size() > 1 && !entryExists(path))
        path = deletingLastPathComponent(path);
    return path;
}

// The highest folder above `folder` that still lies on `device`: the top of its volume.
QString topDirectoryOf(QString folder, quint64 device, const FreedesktopTrash::DeviceProbe &deviceOf)
{
    while (folder != QLatin1String("/")) {
        const QString parent = deletingLastPathComponent(folder);
        if (deviceOf(parent) != device)
            break;
        folder = parent;
    }
    return folder;
}

// "notes.txt", "notes 2.txt", "notes 3.txt", ...; a leading dot is part of the name, not a suffix. A name
// that would leave no room for ".trashinfo" within `longestName` bytes is shortened, keeping the counter and
// its extensions (only the last one when they are long, none when even that is); the info file keeps the
// name whole.
QByteArray candidateName(const QByteArray &name, int attempt, qsizetype longestName)
{
    const qsizetype room = longestName - qsizetype(std::strlen(infoSuffix));
    const QByteArray counter = attempt == 1 ? QByteArray() : ' ' + QByteArray::number(attempt);
    qsizetype dot = name.indexOf('.', 1);
    const auto suffixFits = [&] { return dot < 0 || name.size() - dot + counter.size() <= room / 2; };
    if (name.size() + counter.size() > room) {
        if (!suffixFits())
            dot = name.lastIndexOf('.') > 0 ? name.lastIndexOf('.') : -1;
        if (!suffixFits())
            dot = -1;
    }
    const QByteArray suffix = dot < 0 ? QByteArray() : name.mid(dot);
    QByteArray stem = dot < 0 ? name : name.left(dot);
    const qsizetype stemRoom = room - counter.size() - suffix.size();
    if (stem.size() > stemRoom) {
        // Cut between characters: never inside a UTF-8 sequence.
        qsizetype cut = stemRoom;
        while (cut > 0 && (static_cast<unsigned char>(stem.at(cut)) & 0xC0) == 0x80)
            --cut;
        stem.truncate(cut);
    }
    return stem + counter + suffix;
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
TrashMoveResult moveIntoFolder(const LongPath &item, const TrashFolder &folder, const QString &name,
                               const QByteArray &infoText)
{
    for (int attempt = 1; attempt <= maximumNameAttempts; ++attempt) {
        const QByteArray candidate = candidateName(encoded(name), attempt, folder.longestName);
        struct stat existing;
        if (::fstatat(folder.files.get(), candidate.constData(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
            continue;
        if (errno != ENOENT)
            return failedMove(errno);

        const QByteArray infoName = candidate + infoSuffix;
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

        if (::renameat2(item.folder(), item.rest(), folder.files.get(), candidate.constData(),
                        RENAME_NOREPLACE) == 0) {
            // What is in the Trash now, as put back will find it if nobody has taken its place.
            TrashMoveResult moved{folder.filesPath + QLatin1Char('/') + QFile::decodeName(candidate),
                                  std::nullopt};
            struct stat status;
            if (::fstatat(folder.files.get(), candidate.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0)
                moved.receipt = {quint64(status.st_dev), quint64(status.st_ino), infoText};
            return moved;
        }
        const int renameError = errno;
        ::unlinkat(folder.info.get(), infoName.constData(), 0);
        if (renameError != EEXIST)
            return failedMove(renameError);
    }
    return failedMove(EEXIST);
}

// The path of `name` in `parent`, relative to `top`, a folder at or above `parent`.
QString pathBelow(const QString &top, const QString &parent, const QString &name)
{
    const qsizetype topLength = top == QLatin1String("/") ? 1 : top.size() + 1;
    return parent.size() < topLength ? name : parent.mid(topLength) + QLatin1Char('/') + name;
}

// files/NAME's info file is info/NAME.trashinfo beside it; none outside a files folder.
std::optional<QString> infoPathOf(const QString &trashPath)
{
    const QStringView filesFolder = deletingLastPathComponent(QStringView(trashPath));
    if (lastPathComponent(filesFolder) != QLatin1String("files"))
        return std::nullopt;
    return deletingLastPathComponent(filesFolder).toString() + QStringLiteral("/info/") +
           lastPathComponent(trashPath) + QLatin1String(infoSuffix);
}

// The info file's text, never through a link; none when it cannot be read, and errno tells why.
std::optional<QByteArray> infoTextOf(const QString &trashPath)
{
    const std::optional<QString> infoPath = infoPathOf(trashPath);
    if (!infoPath) {
        errno = EINVAL;
        return std::nullopt;
    }
    const LongPath place(*infoPath);
    const int descriptor =
        place.isReachable() ? ::openat(place.folder(), place.rest(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC) : -1;
    QFile info;
    if (descriptor < 0 || !info.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return std::nullopt;
    return info.readAll();
}

// Why the item found at trashPath is not to be put back, if it is not: after the Trash is emptied, another
// program may have put something of its own under the same name; the item may have lost its info file.
std::optional<TrashError> whyNotWhatWasMoved(const struct stat &found, const QString &trashPath,
                                             const TrashReceipt &receipt)
{
    const bool isSameItem = quint64(found.st_dev) == receipt.device && quint64(found.st_ino) == receipt.inode;
    const std::optional<QByteArray> infoText = infoTextOf(trashPath);
    if (isSameItem && !infoText && errno == ENOENT)
        return TrashError{0, TrashReasons::recordMissing()};
    if (!isSameItem || infoText != receipt.infoFileText)
        return TrashError{0, TrashReasons::somethingElseInPlace()};
    return std::nullopt;
}

void removeInfoFile(const QString &trashPath)
{
    if (const std::optional<QString> infoPath = infoPathOf(trashPath)) {
        const LongPath place(*infoPath);
        if (place.isReachable())
            ::unlinkat(place.folder(), place.rest(), 0);
    }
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
    const LongPath place(path);
    struct stat status;
    if (!place.isReachable() || ::fstatat(place.folder(), place.rest(), &status, 0) != 0)
        return std::nullopt;
    return quint64(status.st_dev);
}

TrashMoveResult FreedesktopTrash::moveToTrash(const QString &path) const
{
    if (!QDir::isAbsolutePath(path) || !QDir::isAbsolutePath(m_homeTrashPath))
        return failedMove(EINVAL);
    const QString itemPath = QDir::cleanPath(path);
    const QString name = lastPathComponent(itemPath);
    // The name is used in the Trash's folders as it is: one that leads elsewhere is no name.
    if (!isSinglePathComponent(name))
        return failedMove(EINVAL);
    // Paths of any length: the item is reached from a folder on the way when the whole path is too long.
    const LongPath item(itemPath);
    struct stat status;
    if (!item.isReachable() || ::fstatat(item.folder(), item.rest(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return failedMove(errno);

    // The item itself may be a link: only the folder holding it is resolved.
    const QString parent = PathForms::resolved(deletingLastPathComponent(itemPath));
    const std::optional<quint64> itemDevice = m_deviceOf(parent);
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
    const QString originalPath = inHomeTrash ? itemPath : pathBelow(topDirectory, parent, name);
    return moveIntoFolder(item, folder, name, infoFileText(originalPath, m_now()));
}

std::optional<TrashError> FreedesktopTrash::putBack(const QString &trashPath, const QString &originalPath,
                                                    const TrashReceipt &receipt) const
{
    if (!QDir::isAbsolutePath(trashPath) || !QDir::isAbsolutePath(originalPath))
        return systemError(EINVAL);
    const QString source = QDir::cleanPath(trashPath);
    const QString target = QDir::cleanPath(originalPath);
    // Both places are reached through folders, so a path too long for one call goes back all the same.
    const LongPath item(source);
    struct stat found;
    if (!item.isReachable() || ::fstatat(item.folder(), item.rest(), &found, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? TrashError{ENOENT, TrashReasons::noLongerInTrash()} : systemError(errno);
    if (const std::optional<TrashError> refusal = whyNotWhatWasMoved(found, source, receipt))
        return refusal;
    const QString name = lastPathComponent(target);
    if (!isSinglePathComponent(name))
        return systemError(EINVAL);
    const FileDescriptor targetFolder = openFolders(deletingLastPathComponent(target), 0777);
    if (!targetFolder.isValid())
        return systemError(errno);
    if (::renameat2(item.folder(), item.rest(), targetFolder.get(), encoded(name).constData(),
                    RENAME_NOREPLACE) != 0)
        return systemError(errno);
    removeInfoFile(source);
    return std::nullopt;
}

} // namespace tovrel
