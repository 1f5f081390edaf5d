#pragma once

#include "Platform/TrashBackend.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace tovrel {

// The freedesktop.org Trash, so that file managers list and restore what the program moved.
// Items on the home trash's device go to the home trash; items on another device go to the trash
// at the top of their own volume ($topdir/.Trash/$uid, else $topdir/.Trash-$uid). Nothing is ever
// copied: an item that cannot be renamed into a trash on its own device fails with a reason.
class FreedesktopTrash final : public TrashBackend
{
public:
    using Clock = std::function<QDateTime()>;
    // The device a path lies on (following links), or none when it cannot be read.
    using DeviceProbe = std::function<std::optional<quint64>(const QString &path)>;

    explicit FreedesktopTrash(QString homeTrashPath = defaultHomeTrashPath(),
                              Clock now = &QDateTime::currentDateTime, DeviceProbe deviceOf = &deviceOfPath);

    // $XDG_DATA_HOME/Trash, else $HOME/.local/share/Trash; empty when neither is an absolute path.
    static QString defaultHomeTrashPath();
    static std::optional<quint64> deviceOfPath(const QString &path);

    // The info file kept beside a trashed item: its original path percent-encoded, so that no byte of a
    // name can break the file's lines, and the deletion date in local time.
    static QByteArray infoFileText(const QString &originalPath, const QDateTime &deletionDate);

    TrashMoveResult moveToTrash(const QString &path) const override;
    std::optional<TrashError> putBack(const QString &trashPath, const QString &originalPath,
                                      const TrashReceipt &receipt) const override;

private:
    QString m_homeTrashPath;
    Clock m_now;
    DeviceProbe m_deviceOf;
};

} // namespace tovrel
