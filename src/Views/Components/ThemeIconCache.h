#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>

namespace tovrel {

// The icon theme's pictures by the names a path's type asks for, each list looked up once per theme, a
// miss too: a miss walks every folder of the theme, and rows of processes ask for the icons of the same
// few kinds of executable whenever they change places. Main thread only, as the icon theme.
class ThemeIconCache
{
public:
    // Draws the picture for the names: the first of them the theme has, else a stand-in.
    using Lookup = std::function<QImage(const QStringList &names)>;

    explicit ThemeIconCache(Lookup lookup) : m_lookup(std::move(lookup)) {}

    QImage image(const QString &theme, const QStringList &names)
    {
        const QString key = theme + QLatin1Char('\n') + names.join(QLatin1Char('\n'));
        const auto found = m_images.constFind(key);
        if (found != m_images.cend()) {
            return *found;
        }
        const QImage image = m_lookup(names);
        m_images.insert(key, image);
        return image;
    }

private:
    Lookup m_lookup;
    QHash<QString, QImage> m_images;
};

} // namespace tovrel
