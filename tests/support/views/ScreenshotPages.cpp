/*
 * Lists the QML pages to be rendered for screenshots and builds the properties each one starts
 * with. A page entry pairs a QML file and a pixel size with an optional setup function. Setup runs
 * only when pageProperties is called, and the gallery's setup writes its sample files into the
 * context's scratch folder, so that folder must be writable by then.
 */
#include "support/views/ScreenshotPages.h"

#include "Views/Theme/SymbolGlyphs.h"
#include "support/SampleHomeBuilder.h"

#include <QDir>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace tovrel::test {

namespace {

// An application bundle whose icon is a drawn blue-violet square, written as .icns.
QString sampleBundle(const QString &folder)
{
    const QString bundle = folder + QStringLiteral("/Sample Editor.app");
    // Creates Contents on the way, which the plist below needs because QFile does not make parent
    // folders.
    QDir().mkpath(bundle + QStringLiteral("/Contents/Resources"));
    QVariantMap info =
        SampleHomeBuilder::info(QStringLiteral("org.example.editor"), QStringLiteral("Sample Editor"));
    // Must match the base name of the .icns file written below.
    info.insert(QStringLiteral("CFBundleIconFile"), QStringLiteral("AppIcon"));
    QFile plist(bundle + QStringLiteral("/Contents/Info.plist"));
    if (plist.open(QIODevice::WriteOnly)) {
        plist.write(SampleHomeBuilder::propertyList(info, PlistFormat::xml));
    }

    QImage icon(512, 512, QImage::Format_ARGB32);
    // A new QImage has uninitialised pixels, so the area outside the square has to be cleared.
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 512, 512);
    gradient.setColorAt(0, QColor(0x70, 0xAE, 0xFF));
    gradient.setColorAt(1, QColor(0x7B, 0x5C, 0xF5));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    // 48 + 416 = 464, which leaves an equal 48-pixel margin on every side of the 512-pixel canvas.
    painter.drawRoundedRect(QRectF(48, 48, 416, 416), 96, 96);
    painter.end();
    QImageWriter(bundle + QStringLiteral("/Contents/Resources/AppIcon.icns"), "icns").write(icon);
    return bundle;
}

QVariantMap galleryProperties(const ScreenshotPageContext &context)
{
    QStringList symbolNames = SymbolGlyphs::table().keys();
    // Gives the gallery a fixed order, whatever order the table yields its keys in.
    std::sort(symbolNames.begin(), symbolNames.end());
    const QString folder = context.scratchFolder + QStringLiteral("/Projects");
    QDir().mkpath(folder);
    QFile text(context.scratchFolder + QStringLiteral("/notes.txt"));
    if (text.open(QIODevice::WriteOnly)) {
        text.write("notes");
    }
    // Nothing here creates gone.mov, so missingPath stands for a file that does not exist.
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
    // Inserted after setup has run, so the page's size replaces any width or height that setup
    // returned.
    properties.insert(QStringLiteral("width"), page.size.width());
    properties.insert(QStringLiteral("height"), page.size.height());
    return properties;
}

QUrl testViewsQml(const QString &fileName)
{
    // The macro must expand to a string literal, since it is joined to the slash at compile time.
    return QUrl::fromLocalFile(QStringLiteral(TOVREL_TEST_VIEWS_DIR "/") + fileName);
}

const QList<ScreenshotPage> &screenshotPages()
{
    // Built on the first call and kept until exit, so the returned reference stays valid.
    static const QList<ScreenshotPage> pages{
        {QStringLiteral("components"),
         testViewsQml(QStringLiteral("ComponentGallery.qml")),
         {1500, 1480},
         galleryProperties},
    };
    return pages;
}

} // namespace tovrel::test
