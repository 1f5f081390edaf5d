#include "support/Views/ScreenshotPages.h"

#include "Views/Theme/SymbolGlyphs.h"
#include "support/Views/IconBundle.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace tovrel::test {

namespace {

// An application bundle whose icon is a drawn blue-violet square.
QString sampleBundle(const QString &folder)
{
    QImage icon(512, 512, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 512, 512);
    gradient.setColorAt(0, QColor(0x70, 0xAE, 0xFF));
    gradient.setColorAt(1, QColor(0x7B, 0x5C, 0xF5));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(48, 48, 416, 416), 96, 96);
    painter.end();
    return writeIconBundle(folder, QStringLiteral("Sample Editor.app"), QStringLiteral("AppIcon"),
                           QStringLiteral("AppIcon.icns"), icon);
}

QVariantMap galleryProperties(const ScreenshotPageContext &context)
{
    QStringList symbolNames = SymbolGlyphs::table().keys();
    std::sort(symbolNames.begin(), symbolNames.end());
    const QString folder = context.scratchFolder + QStringLiteral("/Projects");
    QDir().mkpath(folder);
    QFile text(context.scratchFolder + QStringLiteral("/notes.txt"));
    if (text.open(QIODevice::WriteOnly)) {
        text.write("notes");
    }
    return {
        {QStringLiteral("symbolNames"), symbolNames},
        {QStringLiteral("bundlePath"), sampleBundle(context.scratchFolder)},
        {QStringLiteral("folderPath"), folder},
        {QStringLiteral("textPath"), text.fileName()},
        {QStringLiteral("missingPath"), context.scratchFolder + QStringLiteral("/gone.mov")},
    };
}

} // namespace

QVariantMap pageProperties(const ScreenshotPage &page, const ScreenshotPageContext &context)
{
    QVariantMap properties = page.setup ? page.setup(context) : QVariantMap();
    properties.insert(QStringLiteral("width"), page.size.width());
    properties.insert(QStringLiteral("height"), page.size.height());
    return properties;
}

QUrl testViewsQml(const QString &fileName)
{
    return QUrl::fromLocalFile(QStringLiteral(TOVREL_TEST_VIEWS_DIR "/") + fileName);
}

const QList<ScreenshotPage> &screenshotPages()
{
    static const QList<ScreenshotPage> pages{
        {QStringLiteral("components"),
         testViewsQml(QStringLiteral("ComponentGallery.qml")),
         {1500, 1480},
         galleryProperties},
    };
    return pages;
}

} // namespace tovrel::test
