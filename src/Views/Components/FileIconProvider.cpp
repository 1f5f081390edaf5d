#include "Views/Components/FileIconProvider.h"

#include "Views/Components/FileIcons.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThreadPool>

#include <memory>

namespace tovrel {

namespace {

class FileIconResponse;

// Lets the thread that found the icon hand it over only while the response still exists: the image
// reader may drop a response at any time.
struct Delivery
{
    QMutex mutex;
    FileIconResponse *response = nullptr;

    void deliver(const QImage &image);
};

class FileIconResponse : public QQuickImageResponse
{
public:
    explicit FileIconResponse(const QString &path) : m_delivery(std::make_shared<Delivery>())
    {
        m_delivery->response = this;
        // The reader connects to finished() only after this object is returned, so the work starts
        // from this thread's event loop.
        QMetaObject::invokeMethod(
            this, [this, path] { start(path); }, Qt::QueuedConnection);
    }

    ~FileIconResponse() override
    {
        const QMutexLocker locker(&m_delivery->mutex);
        m_delivery->response = nullptr;
    }

    QQuickTextureFactory *textureFactory() const override
    {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }

    void finish(const QImage &image)
    {
        m_image = image;
        emit finished();
    }

private:
    void start(const QString &path)
    {
        QThreadPool::globalInstance()->start([delivery = m_delivery, path] {
            if (const std::optional<QImage> bundle = FileIcons::bundleIcon(path)) {
                delivery->deliver(*bundle);
                return;
            }
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [delivery, path] { delivery->deliver(FileIcons::themeIcon(path)); }, Qt::QueuedConnection);
        });
    }

    std::shared_ptr<Delivery> m_delivery;
    QImage m_image;
};

void Delivery::deliver(const QImage &image)
{
    const QMutexLocker locker(&mutex);
    if (response) {
        response->finish(image);
    }
}

} // namespace

QQuickImageResponse *FileIconProvider::requestImageResponse(const QString &id, const QSize &)
{
    return new FileIconResponse(FileIcons::pathFromImageId(id));
}

} // namespace tovrel
