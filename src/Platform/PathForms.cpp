#include "Platform/PathForms.h"

#include "Platform/LongPath.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QStringList>

#include <deque>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tovrel::PathForms {

namespace {

// The same limit the kernel applies before it reports a loop.
constexpr int maximumLinksFollowed = 40;

// Resolution works on the bytes the kernel sees, so a link target that is not valid text still leads
// where the kernel would go; the result is turned into text once, at the end.
using Components = QList<QByteArray>;

QByteArray joined(const Components &components)
{
    QByteArray path;
    for (const QByteArray &component : components)
        path += '/' + component;
    return path.isEmpty() ? QByteArray("/") : path;
}

// The target of a symbolic link, or nothing when the entry is missing, unreadable or not a link.
std::optional<QByteArray> linkTarget(const QByteArray &path)
{
    // Links may lead the kernel to a folder whose full path is longer than it accepts in one call; such
    // an entry is looked at from folders opened in steps short enough, so no link on the way is missed.
    const LongPath place(path);
    if (!place.isReachable())
        return std::nullopt;

    struct stat status
    {
    };
    if (::fstatat(place.folder(), place.rest(), &status, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(status.st_mode))
        return std::nullopt;
    QByteArray buffer(qMax<qsizetype>(status.st_size, 255) + 1, Qt::Uninitialized);
    for (;;) {
        const ssize_t length =
            ::readlinkat(place.folder(), place.rest(), buffer.data(), size_t(buffer.size()));
        if (length < 0)
            return std::nullopt;
        // A target that filled the buffer may have been cut short (the link changed meanwhile).
        if (length < buffer.size())
            return buffer.left(length);
        buffer.resize(buffer.size() * 2);
    }
}

} // namespace

QString standardized(const QString &path)
{
    QStringList kept;
    for (const QString &component : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (component == QLatin1String("."))
            continue;
        if (component == QLatin1String("..")) {
            if (!kept.isEmpty())
                kept.removeLast();
            continue;
        }
        kept.append(component);
    }
    return QLatin1Char('/') + kept.join(QLatin1Char('/'));
}

QString resolved(const QString &path)
{
    const QString absolute =
        QDir::isAbsolutePath(path) ? path : QDir::currentPath() + QLatin1Char('/') + path;
    std::deque<QByteArray> pending;
    for (const QByteArray &component : QFile::encodeName(absolute).split('/'))
        pending.push_back(component);

    Components done;
    int linksFollowed = 0;
    while (!pending.empty()) {
        const QByteArray component = pending.front();
        pending.pop_front();
        if (component.isEmpty() || component == ".")
            continue;
        // The folder reached so far has no links left in it, so its parent is the real parent.
        if (component == "..") {
            if (!done.isEmpty())
                done.removeLast();
            continue;
        }
        done.append(component);
        if (linksFollowed == maximumLinksFollowed)
            continue;
        const std::optional<QByteArray> target = linkTarget(joined(done));
        if (!target)
            continue;
        ++linksFollowed;
        done.removeLast();
        if (target->startsWith('/'))
            done.clear();
        const QList<QByteArray> targetComponents = target->split('/');
        for (auto it = targetComponents.crbegin(); it != targetComponents.crend(); ++it)
            pending.push_front(*it);
    }
    return QFile::decodeName(joined(done));
}

} // namespace tovrel::PathForms
