/*
 * Checks each picture in a table of names and sizes against what Qt Svg can draw. Names go through
 * Assets and resourcePath to a resource path; every picture must exist there, render with the
 * expected view box and some visible pixel, log nothing from qt.svg, and hold none of the parts in
 * the ignored lists. A message handler gathers the warnings in a shared list, so it is installed
 * only around loading and drawing. The remaining tests try the scanner on a small sample and load
 * two pictures as a QIcon and as a QML Image.
 */
#include "Views/Assets.h"
#include "support/QtPrinting.h"

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QStringList>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <memory>

namespace tovrel {
namespace {

struct AssetCase
{
    const char *name;
    int side; // of the square view box: icons 128, object layers 512, the bead its own 64
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AssetCase. Without it a failing case would print as raw bytes.
void PrintTo(const AssetCase &asset, std::ostream *os)
{
    *os << asset.name;
}

// Each row runs once through every GlassAsset test. The part after the slash becomes the test's
// name, so it must be unique in the table.
const AssetCase assetCases[] = {
    {"Glass/icon-home", 128},     {"Glass/icon-junk", 128},
    {"Glass/icon-apps", 128},     {"Glass/icon-files", 128},
    {"Glass/icon-speed", 128},    {"Glass/icon-duplicates", 128},
    {"Glass/leftovers", 128},     {"Glass/icon-memory", 128},
    {"Glass/icon-thermal", 128},  {"Glass/icon-launch-agents", 128},
    {"Glass/home-base", 512},     {"Glass/junk-base", 512},
    {"Glass/system-data", 512},   {"Glass/apps", 512},
    {"Glass/files", 512},         {"Glass/speed-base", 512},
    {"Glass/memory", 512},        {"Glass/thermal", 512},
    {"Glass/launch-agents", 512}, {"Glass/speed-needle", 512},
    {"Glass/junk-cyan", 512},     {"Glass/junk-violet", 512},
    {"Glass/junk-amber", 512},    {"Glass/junk-front", 512},
    {"Glass/bead", 64},           {"Glass/app-icon", 128},
};

// Qt Svg skips these silently, so a picture using them would look different in the application.
const QStringList ignoredElements = {QStringLiteral("filter"), QStringLiteral("mask"),
                                     QStringLiteral("clipPath"), QStringLiteral("pattern")};
// Whole names, compared with XML attributes as well as CSS properties. The clip path is spelled
// differently as an element and as a property, hence clipPath above and clip-path here.
const QStringList ignoredProperties = {QStringLiteral("filter"), QStringLiteral("mask"),
                                       QStringLiteral("clip-path"), QStringLiteral("mix-blend-mode"),
                                       QStringLiteral("isolation")};

// Turns "qrc:/x" into ":/x", the form QFile and QSvgRenderer open. Any other scheme gives a null
// string, so the tests fail instead of reading a file from elsewhere.
QString resourcePath(const char *name)
{
    const QUrl url = Assets().url(QString::fromLatin1(name));
    return url.scheme() == QLatin1String("qrc") ? QStringLiteral(":") + url.path() : QString();
}

// A global because a Qt message handler is a plain function pointer and cannot carry state.
QStringList svgWarnings;

void collectSvgWarnings(QtMsgType, const QMessageLogContext &context, const QString &message)
{
    // The prefix also matches subcategories such as qt.svg.draw. Messages of other categories are
    // dropped while this handler is installed.
    if (QByteArrayView(context.category).startsWith("qt.svg"))
        svgWarnings << message;
}

// The property names a CSS declaration list sets, as in a style attribute or a style element.
QStringList declaredProperties(QStringView declarations)
{
    // ".a { fill: red; mix-blend-mode: overlay }" splits into two pieces. The first has ".a {
    // fill" before its colon, and taking what follows the last brace leaves "fill"; the second
    // gives "mix-blend-mode".
    QStringList names;
    for (const QStringView declaration : declarations.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        // Skips pieces without a colon, such as the empty one after a trailing semicolon.
        if (colon > 0)
            names << declaration.first(colon).trimmed().toString().section(u'{', -1).trimmed();
    }
    return names;
}

// Every element, attribute and style property of the file that Qt Svg ignores.
QStringList ignoredParts(const QByteArray &svg)
{
    // Filled in document order, an element before its attributes, with repeats kept.
    QStringList found;
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QString element = reader.name().toString();
            // The prefix stands for the filter primitives, such as feGaussianBlur.
            if (ignoredElements.contains(element) || element.startsWith(QLatin1String("fe")))
                found << element;
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                // A style attribute counts by the properties inside it, any other by its own name,
                // so clip-path is found in either spelling.
                const QStringList names = attribute.name() == QLatin1String("style")
                                              ? declaredProperties(attribute.value())
                                              : QStringList{attribute.name().toString()};
                for (const QString &name : names)
                    if (ignoredProperties.contains(name))
                        found << name;
            }
        } else if (reader.isCharacters()) {
            // Takes the text of any element, not just style; text without a colon yields no names.
            for (const QString &name : declaredProperties(reader.text()))
                if (ignoredProperties.contains(name))
                    found << name;
        }
    }
    // Malformed XML ends the loop early. Adding the error keeps a half-read file from passing on
    // the part that was read.
    if (reader.hasError())
        found << reader.errorString();
    return found;
}

class GlassAsset : public ::testing::TestWithParam<AssetCase>
{
};

TEST_P(GlassAsset, IsInResources)
{
    EXPECT_TRUE(QFile::exists(resourcePath(GetParam().name)));
}

TEST_P(GlassAsset, RendersSquareAndVisibleWithoutWarnings)
{
    // The list is shared by all cases, so warnings of the previous picture must go first.
    svgWarnings.clear();
    // Installed before the renderer is built, since its constructor already parses the file.
    const QtMessageHandler previous = qInstallMessageHandler(collectSvgWarnings);
    QSvgRenderer renderer(resourcePath(GetParam().name));
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, which the visibility check below could take for
    // painting.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        renderer.render(&painter);
    }
    // Restored before the first ASSERT, which returns from the test on failure and would leave the
    // handler installed.
    qInstallMessageHandler(previous);

    ASSERT_TRUE(renderer.isValid());
    // The view box must start at the origin and have the table's side, whatever the size of the
    // image it is scaled to.
    EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, GetParam().side, GetParam().side));
    EXPECT_EQ(svgWarnings, QStringList());
    bool paintsSomething = false;
    // Both loops watch the flag, so the search stops at the first pixel that is not fully
    // transparent.
    for (int y = 0; y < image.height() && !paintsSomething; ++y)
        for (int x = 0; x < image.width() && !paintsSomething; ++x)
            paintsSomething = qAlpha(image.pixel(x, y)) > 0;
    EXPECT_TRUE(paintsSomething);
}

TEST_P(GlassAsset, UsesNothingQtSvgIgnores)
{
    QFile file(resourcePath(GetParam().name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(ignoredParts(file.readAll()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Glass, GlassAsset, ::testing::ValuesIn(assetCases), [](const ::testing::TestParamInfo<AssetCase> &info) {
        // Test names may hold only letters, digits and underscores: "Glass/icon-launch-agents"
        // becomes "icon_launch_agents".
        return QString::fromLatin1(info.param.name).section(u'/', 1).replace(u'-', u'_').toStdString();
    });

TEST(GlassAssetCheck, FindsWhatQtSvgIgnores)
{
    const QByteArray svg = R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 8 8">
        <style>.a { fill: red; mix-blend-mode: overlay }</style>
        <defs><clipPath id="c"><rect width="4" height="4"/></clipPath><feGaussianBlur/></defs>
        <rect class="a" width="8" height="8" clip-path="url(#c)" style="opacity: 0.5; filter: none"/>
        <circle r="2" mask="url(#m)"/></svg>)svg";
    // In document order, which is why the style element comes first. Names outside the lists, such
    // as fill and opacity, are not reported.
    EXPECT_EQ(ignoredParts(svg),
              (QStringList{"mix-blend-mode", "clipPath", "feGaussianBlur", "clip-path", "filter", "mask"}));
}

// The window icon main sets: the task bar asks it for small pixmaps.
TEST(GlassAssetCheck, ApplicationIconGivesWindowIconPixmaps)
{
    const QIcon icon(QStringLiteral(":/Tovrel/Glass/app-icon.svg"));
    ASSERT_FALSE(icon.isNull());
    for (const int side : {16, 48, 256}) {
        // QIcon may return a smaller pixmap than asked for, so the size is checked too; 256 is
        // beyond the picture's own 128.
        const QImage image = icon.pixmap(side, side).toImage();
        EXPECT_EQ(image.size(), QSize(side, side));
        EXPECT_GT(qAlpha(image.pixel(side / 2, side / 2)), 0) << side;
    }
}

TEST(GlassAssetCheck, QmlFindsAPictureByItsName)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(import QtQuick
        import Tovrel
        Image { source: Assets.url("Glass/icon-home"); sourceSize: Qt.size(68, 68) })",
                      QUrl());
    // The caller owns what create returns. Declared last, the image is destroyed before its
    // component and engine.
    std::unique_ptr<QObject> image(component.create());
    ASSERT_NE(image, nullptr) << component.errorString().toStdString();
    // Can be read at once because an Image loads a local source synchronously by default.
    EXPECT_EQ(image->property("status").toInt(), 1); // Image.Ready
    // The width comes from sourceSize, not from the picture's view box of 128.
    EXPECT_EQ(image->property("implicitWidth").toReal(), 68);
}

} // namespace
} // namespace tovrel
