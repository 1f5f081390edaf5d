// tovrel-screenshots: renders every page of ScreenshotPages (or the ones named) into PNG files of a
// folder, for people to look at. Run it under a display with OpenGL (scripts/screenshots.sh does),
// where effects draw.

#include "Views/ViewEnvironment.h"

#include "support/Views/QmlWindow.h"
#include "support/Views/ScreenshotPages.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>
#include <QtQml/QQmlExtensionPlugin>
#include <QtTest/QTest>

// Names the statically linked QML plugin so that the linker keeps it and its types are registered;
// without the reference the pages could not import the module.
Q_IMPORT_QML_PLUGIN(TovrelPlugin)

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    tovrel::ViewEnvironment::prepareApplication();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Renders the screenshot pages into PNG files."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the PNG files go."));
    parser.addPositionalArgument(QStringLiteral("pages"),
                                 QStringLiteral("Names of the pages to render; all when none."),
                                 QStringLiteral("[pages...]"));
    // Handles the help option and unknown options itself by ending the process, so the code below
    // sees a parsed command line.
    parser.process(application);
    QStringList arguments = parser.positionalArguments();
    if (arguments.isEmpty()) {
        // showHelp exits with code 2 and does not return, which is why takeFirst below has an
        // argument to take.
        parser.showHelp(2);
    }
    // Taking the folder out leaves only page names in the list, and an empty list then means all
    // pages.
    const QDir folder(arguments.takeFirst());
    QDir().mkpath(folder.path());

    QTextStream out(stdout);
    QTextStream err(stderr);
    int failures = 0;
    for (const tovrel::test::ScreenshotPage &page : tovrel::test::screenshotPages()) {
        if (!arguments.isEmpty() && !arguments.contains(page.name)) {
            continue;
        }
        const tovrel::test::ScreenshotPageFixture fixture(page);
        const tovrel::test::QmlWindow window(page.source, page.size, fixture.properties());
        // Runs the event loop for the page's own settling time, so that animations and late
        // loading are done before the picture is taken.
        QTest::qWait(static_cast<int>(page.settleTime.count()));
        const QString file = folder.filePath(page.name + QStringLiteral(".png"));
        // A page with errors is not saved at all; save also returns false for a null picture, so
        // "not rendered" covers both that and a file that cannot be written.
        if (!window.errors().isEmpty() || !window.picture().save(file)) {
            err << page.name << ": "
                << (window.errors().isEmpty() ? QStringLiteral("not rendered") : window.errors()) << Qt::endl;
            // One bad page does not stop the run: the rest are still rendered, and the count turns
            // into exit code 1 at the end.
            ++failures;
            continue;
        }
        out << file << Qt::endl;
    }
    return failures == 0 ? 0 : 1;
}
