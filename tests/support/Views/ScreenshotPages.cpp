/*
 * Assembles the list of screenshot pages and turns a page into the initial properties of its QML
 * root. A page names a QML file, a size and, for most, a setup function that makes the sample data
 * or models the view needs. ScreenshotPageFixture runs that setup with a scratch folder and an
 * owner object, after turning on reduced motion where the page wants it. Models and states made by
 * a setup are given that owner, because the properties carry only pointers to them.
 * screenshotPages() appends the lists of the other page groups to the ones described here.
 */
#include "support/Views/ScreenshotPages.h"

#include "App/AppCommands.h"
#include "App/AppState.h"
#include "App/AppUpdater.h"
#include "Views/Shelf/ShelfItemModel.h"
#include "Views/Theme/SymbolGlyphs.h"
#include "support/FakeUpdateController.h"
#include "support/InMemoryPreferenceStore.h"
#include "support/RecordingLinkOpener.h"
#include "support/Views/ActivityScreenshotPages.h"
#include "support/Views/CleanupScreenshots.h"
#include "support/Views/IconBundle.h"
#include "support/Views/RemovalScreenshots.h"
#include "support/Views/SpeedScreenshotPages.h"
#include "support/Views/WorkspacePages.h"

#include <QDir>

#include <algorithm>

namespace tovrel::test {

namespace {

QVariantMap galleryProperties(const ScreenshotPageContext &context)
{
    QStringList symbolNames = SymbolGlyphs::table().keys();
    // Sorted so that the gallery's order, and with it the picture, does not depend on the order of
    // the table's keys.
    std::sort(symbolNames.begin(), symbolNames.end());
    const QString folder = context.scratchFolder + QStringLiteral("/Projects");
    QDir().mkpath(folder);
    // The file closes when this function returns, so its text is on disk before the page loads.
    // The "gone.mov" path below is deliberately never created: it stands for a missing file.
    QFile text(context.scratchFolder + QStringLiteral("/notes.txt"));
    if (text.open(QIODevice::WriteOnly)) {
        text.write("notes");
    }
    return {
        {QStringLiteral("symbolNames"), symbolNames},
        {QStringLiteral("bundlePath"), writeSampleAppBundle(context.scratchFolder)},
        {QStringLiteral("folderPath"), folder},
        {QStringLiteral("textPath"), text.fileName()},
        {QStringLiteral("missingPath"), context.scratchFolder + QStringLiteral("/gone.mov")},
    };
}

QVariantMap specimen(const char *kind, const char *caption, QVariantMap more = {})
{
    // `more` is a copy, so a map shared between specimens stays unchanged. Kind and caption are
    // inserted last and win over entries of the same name.
    more.insert(QStringLiteral("kind"), QString::fromLatin1(kind));
    more.insert(QStringLiteral("caption"), QString::fromLatin1(caption));
    return more;
}

QVariantMap pointingAt(qreal x, qreal y)
{
    // Both coordinates run from 0 to 1 with y growing downwards: (0, 0) is the top left corner and
    // (1, 1) the bottom right.
    return {{QStringLiteral("pointer"), QVariantList{x, y}}};
}

QVariantMap glassProperties(const ScreenshotPageContext &)
{
    // Repeated kinds differ in one property at a time, such as the needle at 0, 0.5 and 1 or the
    // pointer in each of the four corners, so a change in the picture can be traced to its cause.
    const QVariantMap emptied{{QStringLiteral("isEmptied"), true}};
    return {{QStringLiteral("specimens"),
             QVariantList{
                 specimen("home", "home, bead in front"),
                 specimen("junk", "junk"),
                 specimen("system", "system"),
                 specimen("apps", "apps"),
                 specimen("files", "files"),
                 specimen("speed", "speed, needle 0.5", {{QStringLiteral("needle"), 0.5}}),
                 specimen("memory", "memory"),
                 specimen("thermal", "thermal"),
                 specimen("launch", "launch"),
                 specimen("speed", "needle 0", {{QStringLiteral("needle"), 0}}),
                 specimen("speed", "needle 1", {{QStringLiteral("needle"), 1}}),
                 specimen("junk", "junk emptied", emptied),
                 specimen("home", "bead behind", {{QStringLiteral("beadBehind"), true}}),
                 specimen("home", "pointer top left", pointingAt(0, 0)),
                 specimen("home", "pointer top right", pointingAt(1, 0)),
                 specimen("speed", "pointer bottom left", pointingAt(0, 1)),
                 specimen("junk", "pointer bottom right", pointingAt(1, 1)),
                 specimen("home", "busy", {{QStringLiteral("isBusy"), true}}),
             }}};
}

QVariantMap reducedGlassProperties(const ScreenshotPageContext &)
{
    // These maps start from a pointer position and add a state to it, so one specimen shows both
    // together and three are enough for the small page.
    QVariantMap needle = pointingAt(1, 1);
    needle.insert(QStringLiteral("needle"), 0.8);
    QVariantMap emptied = pointingAt(0, 1);
    emptied.insert(QStringLiteral("isEmptied"), true);
    return {{QStringLiteral("specimens"),
             QVariantList{specimen("home", "pointer top right", pointingAt(1, 0)),
                          specimen("speed", "needle 0.8", needle), specimen("junk", "emptied", emptied)}}};
}

// The owner becomes the model's parent and deletes it; the caller passes on only the pointer.
ShelfItemModel *shelfModel(QObject *owner, QList<ShelfItem> items)
{
    auto *model = new ShelfItemModel(owner);
    model->setItems(std::move(items));
    return model;
}

QList<ShelfItem> sampleApps(const QString &folder)
{
    const char *names[] = {"Sketchpad",
                           "Atlas Maps",
                           "Brush Studio",
                           "Canvas",
                           "Dictaphone",
                           "Equalizer",
                           "Font Book Pro",
                           "Gallery",
                           "Harmonica",
                           "Inkwell",
                           "Journal of Everyday Things",
                           "Kite"};
    QList<ShelfItem> items;
    // The bound must match the number of names above.
    for (int index = 0; index < 12; ++index) {
        const QString name = QString::fromLatin1(names[index]);
        // Steps of 29 degrees keep the hues apart: the last application gets 11 * 29 = 319, so
        // none of the twelve wraps round to an earlier hue.
        const QColor from = QColor::fromHsv((index * 29) % 360, 120, 255);
        const QString bundle =
            writeSampleAppBundle(folder, name + QStringLiteral(".app"), from, from.darker(160));
        // Index 0 reads "120 MB, 3 mo" and index 11 "527 MB, 14 mo". Every fourth application is
        // selected: indices 0, 4 and 8.
        items << ShelfItem{bundle, name, QStringLiteral("%1 MB, %2 mo").arg(120 + 37 * index).arg(3 + index),
                           ShelfItem::Picture::app, index % 4 == 0};
    }
    return items;
}

// `count` may be at most 12, the number of names; a larger one would read past the end of the
// array. The files are not created on disk, only named.
QList<ShelfItem> sampleFiles(int count, bool allSelected)
{
    const char *names[] = {"Invoice March.pdf",
                           "holiday-2019.mov",
                           "Installer 4.2.dmg",
                           "backup.zip",
                           "Podcast episode 12.mp3",
                           "scan_0001.tiff",
                           "Quarterly report final final v3.docx",
                           "notes.txt",
                           "render.mp4",
                           "archive.tar.gz",
                           "setup.pkg",
                           "thesis.pages"};
    QList<ShelfItem> items;
    for (int index = 0; index < count; ++index) {
        const QString name = QString::fromLatin1(names[index]);
        // Index 1 reads "101 MB, 115 days". It is the one file selected when `allSelected` is
        // false, so a shelf of fewer than two files would then show no selection.
        items << ShelfItem{QStringLiteral("/home/ann/Downloads/") + name, name,
                           QStringLiteral("%1 MB, %2 days").arg(40 + 61 * index).arg(95 + 20 * index),
                           ShelfItem::Picture::file, allSelected || index == 1};
    }
    return items;
}

QVariantMap shelfProperties(const ScreenshotPageContext &context)
{
    const auto model = [&context](QList<ShelfItem> items) {
        // Wrapped as a pointer to the model, which QML can use directly; the model itself stays
        // with the context's owner.
        return QVariant::fromValue(shelfModel(context.owner, std::move(items)));
    };
    // The four shelves cover a mixed selection, a short row with one file selected, no items at
    // all, and a full row with everything selected.
    return {{QStringLiteral("apps"), model(sampleApps(context.scratchFolder))},
            {QStringLiteral("files"), model(sampleFiles(3, false))},
            {QStringLiteral("empty"), model({})},
            {QStringLiteral("moving"), model(sampleFiles(12, true))}};
}

// An application state over the live services of an empty home in the scratch folder, with preferences
// in memory and an access probe that answers `access`. It starts nothing.
AppState *sampleState(const ScreenshotPageContext &context, FullDiskAccessStatus access)
{
    // The probe captures `access` by value, as the state may call it long after this function has
    // returned. It gives the same answer each time, so access never changes while a page is shown.
    return new AppState(
        AppStateSeams::live(context.scratchFolder), std::make_unique<InMemoryPreferenceStore>(),
        [access] { return access; }, context.scratchFolder, {}, timerPause(), systemClock(), context.owner);
}

QVariantMap onboardingProperties(const ScreenshotPageContext &context)
{
    return {{QStringLiteral("appState"),
             QVariant::fromValue(sampleState(context, FullDiskAccessStatus::denied))}};
}

QVariantMap stillDeniedOnboardingProperties(const ScreenshotPageContext &context)
{
    // The same state as the plain onboarding page. As its probe goes on answering denied, the one
    // check asked for here ends in the still-denied view.
    QVariantMap properties = onboardingProperties(context);
    properties.insert(QStringLiteral("checksAccessOnce"), true);
    return properties;
}

QVariantMap settingsProperties(const ScreenshotPageContext &context, FullDiskAccessStatus access,
                               bool isConfigured)
{
    // Shared with the fake controller, and filled before the updater is built, so the updater can
    // check and does so automatically from the start. Both settings pages get these values; they
    // differ only in access and in whether a key is given.
    auto record = std::make_shared<FakeUpdateController::Record>();
    record->canCheck = true;
    record->automaticallyChecks = true;
    auto *updater =
        new AppUpdater(std::make_unique<FakeUpdateController>(record),
                       isConfigured ? QStringLiteral("signing key") : QString(), true, context.owner);
    return {{QStringLiteral("appState"), QVariant::fromValue(sampleState(context, access))},
            {QStringLiteral("updater"), QVariant::fromValue(updater)}};
}

QVariantMap unconfiguredDeniedSettingsProperties(const ScreenshotPageContext &context)
{
    return settingsProperties(context, FullDiskAccessStatus::denied, false);
}

QVariantMap configuredGrantedSettingsProperties(const ScreenshotPageContext &context)
{
    return settingsProperties(context, FullDiskAccessStatus::granted, true);
}

// The menu bar's commands as the main window has them while it is active, with a removal to put back.
class MenuBarCommands : public QObject
{
public:
    explicit MenuBarCommands(QObject *parent) : QObject(parent)
    {
        // The actions do nothing when called; they are here so that the commands have something to
        // offer, the put back included.
        commands.publishWorkspaceActions({.open = [](NavigationSection) {}, .scan = [] {}, .putBack = [] {}});
        commands.setMainWindowActive(true);
    }

    // The commands are built with the updater and the link opener, so these two must stay declared
    // above them: members are made in this order and destroyed in reverse.
    AppUpdater updater{std::make_unique<NullUpdateController>(), QString(), true};
    RecordingLinkOpener links;
    AppCommands commands{updater,
                         HelpLink::forBaseAddresses(QStringLiteral("https://example.org"),
                                                    QStringLiteral("https://example.org/issues")),
                         links};
};

QVariantMap editMenuProperties(const ScreenshotPageContext &context)
{
    // The variant points at a member of the new object, so that object must live as long as the
    // page; the context's owner sees to it.
    return {
        {QStringLiteral("commands"), QVariant::fromValue(&(new MenuBarCommands(context.owner))->commands)}};
}

// The root's initial properties for a page: what its setup answers, and its size.
QVariantMap pageProperties(const ScreenshotPage &page, const ScreenshotPageContext &context)
{
    // A page without a setup, such as "icons", gets its size alone. Width and height are inserted
    // afterwards, so the page's size wins over whatever the setup answered for them.
    QVariantMap properties = page.setup ? page.setup(context) : QVariantMap();
    properties.insert(QStringLiteral("width"), page.size.width());
    properties.insert(QStringLiteral("height"), page.size.height());
    return properties;
}

} // namespace

ScreenshotPageFixture::ScreenshotPageFixture(const ScreenshotPage &page)
{
    // Must come before the setup runs, so that what the setup makes already sees reduced motion.
    // Held as a member, it lasts as long as the fixture.
    if (page.reducesMotion) {
        m_reducedMotion.emplace();
    }
    m_properties = pageProperties(page, {m_scratch.path(), &m_owner});
}

QUrl testViewsQml(const QString &fileName)
{
    // The folder macro is joined to the slash at compile time, so it must be a string literal.
    // `fileName` may hold a subfolder, as in "qml/OnboardingRoot.qml".
    return QUrl::fromLocalFile(QStringLiteral(TOVREL_TEST_VIEWS_DIR "/") + fileName);
}

const QList<ScreenshotPage> &screenshotPages()
{
    using namespace std::chrono_literals;
    const QUrl onboardingRoot = testViewsQml(QStringLiteral("qml/OnboardingRoot.qml"));
    const QUrl settingsView(QStringLiteral("qrc:/Tovrel/Settings/SettingsView.qml"));
    // Built on the first call and kept, so the reference returned stays valid for later callers.
    // Entries that stop early leave the remaining fields at their defaults. Pages with motion on
    // name a longer settle time, for example 2500 ms for "glass", so that their animations can
    // come to rest.
    static const QList<ScreenshotPage> pages{
        {QStringLiteral("components"),
         testViewsQml(QStringLiteral("ComponentGallery.qml")),
         {1500, 1480},
         galleryProperties},
        {QStringLiteral("glass"),
         testViewsQml(QStringLiteral("GlassGallery.qml")),
         {1500, 870},
         glassProperties,
         false,
         2500ms},
        {QStringLiteral("glass-reduce-motion"),
         testViewsQml(QStringLiteral("GlassGallery.qml")),
         {800, 330},
         reducedGlassProperties,
         true},
        {QStringLiteral("icons"), testViewsQml(QStringLiteral("IconGallery.qml")), {1420, 320}},
        {QStringLiteral("shelf"),
         testViewsQml(QStringLiteral("ShelfGallery.qml")),
         {1964, 1404},
         shelfProperties,
         false,
         1500ms},
        {QStringLiteral("onboarding"), onboardingRoot, {1200, 780}, onboardingProperties, true},
        {QStringLiteral("onboarding-denied"),
         onboardingRoot,
         {1200, 780},
         stillDeniedOnboardingProperties,
         true},
        {QStringLiteral("onboarding-980x700"), onboardingRoot, {980, 700}, onboardingProperties, true},
        {QStringLiteral("onboarding-1200x1400"), onboardingRoot, {1200, 1400}, onboardingProperties, true},
        {QStringLiteral("edit-menu"),
         testViewsQml(QStringLiteral("EditMenuPage.qml")),
         {480, 160},
         editMenuProperties},
        {QStringLiteral("settings-unconfigured-denied"),
         settingsView,
         {480, 266},
         unconfiguredDeniedSettingsProperties,
         true},
        {QStringLiteral("settings-configured-granted"),
         settingsView,
         {480, 358},
         configuredGrantedSettingsProperties,
         true},
    };
    // Initialised after `pages`, which it copies. A new group of pages shows up only once its list
    // is added to this sum.
    static const QList<ScreenshotPage> all = pages + speedScreenshotPages() + activityScreenshotPages() +
                                             workspacePages() + cleanupScreenshotPages() +
                                             removalScreenshotPages();
    return all;
}

} // namespace tovrel::test
