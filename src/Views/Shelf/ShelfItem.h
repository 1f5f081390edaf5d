#pragma once

#include <QMetaType>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// One tile of the item shelf: an application bundle or a file offered for removal. Its identity is
// its path, which also keys its frame in the workspace's FrameStore.
struct ShelfItem
{
    Q_GADGET
    QML_VALUE_TYPE(shelfItem)
    Q_PROPERTY(QUrl url READ url)
    Q_PROPERTY(QString id MEMBER path)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(QString picture READ pictureName)
    Q_PROPERTY(bool isSelected MEMBER isSelected)

public:
    // The application's own icon, or the drawn document icon of a file.
    enum class Picture { app, file };

    QString path;
    QString name;
    QString detail; // size and age, or size
    Picture picture = Picture::file;
    bool isSelected = false;

    QString id() const { return path; }
    QUrl url() const { return QUrl::fromLocalFile(path); }
    // "app" or "file".
    QString pictureName() const;

    bool operator==(const ShelfItem &) const = default;
};

} // namespace tovrel
