#pragma once

#include <QQuickAsyncImageProvider>

namespace tovrel {

// Answers image://fileicon/<percent-encoded path> (FileIcons::source) with the path's 256 × 256 icon:
// a bundle's own icon decoded on a worker thread, else the icon theme's, looked up on the main thread.
class FileIconProvider : public QQuickAsyncImageProvider
{
public:
    QQuickImageResponse *requestImageResponse(const QString &id, const QSize &requestedSize) override;
};

} // namespace tovrel
