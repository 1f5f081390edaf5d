#include "support/TemporaryHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::test {

TemporaryHome::TemporaryHome() : m_path(QFileInfo(m_directory.path()).canonicalFilePath())
{
    EXPECT_TRUE(m_directory.isValid());
}

TemporaryHome::~TemporaryHome()
{
    remove();
}

void TemporaryHome::remove() const
{
    // QTemporaryDir removes entries by their names as text, so a name that is not valid UTF-8 would keep
    // the folder behind; the bytes are removed as they are, deepest first, without following links.
    ::nftw(
        QFile::encodeName(m_directory.path()).constData(),
        [](const char *path, const struct stat *, int, struct FTW *) { return ::remove(path); }, 16,
        FTW_DEPTH | FTW_PHYS);
}

QString TemporaryHome::filePath(const QString &relative) const
{
    return relative.isEmpty() ? m_path : m_path + QLatin1Char('/') + relative;
}

QString TemporaryHome::writeFile(const QString &relative, qint64 size, char fill) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    const QByteArray chunk(64 * 1024, fill);
    for (qint64 written = 0; written < size;) {
        const qint64 count = std::min<qint64>(chunk.size(), size - written);
        written += file.write(chunk.constData(), count);
    }
    return path;
}

QString TemporaryHome::makeFolder(const QString &relative) const
{
    const QString path = filePath(relative);
    EXPECT_TRUE(QDir().mkpath(path)) << path.toStdString();
    return path;
}

QString TemporaryHome::makeSymlink(const QString &relative, const QString &target) const
{
    const QString path = filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    EXPECT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0)
        << path.toStdString();
    return path;
}

void TemporaryHome::writeRawNamedFile(const QString &folder, const QByteArray &name,
                                      const QByteArray &contents, const std::optional<QDateTime> &dated) const
{
    const QByteArray path = QFile::encodeName(filePath(folder)) + '/' + name;
    const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0) << path.constData();
    EXPECT_EQ(::write(file, contents.constData(), std::size_t(contents.size())), ssize_t(contents.size()));
    if (dated) {
        const qint64 milliseconds = dated->toMSecsSinceEpoch();
        const timespec time{static_cast<time_t>(milliseconds / 1000),
                            static_cast<long>(milliseconds % 1000) * 1'000'000};
        const timespec times[2] = {time, time};
        EXPECT_EQ(::futimens(file, times), 0);
    }
    ::close(file);
}

} // namespace tovrel::test
