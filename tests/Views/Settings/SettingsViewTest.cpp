/*
 * Checks the settings window's content by loading its real QML over an app state and an updater
 * whose controller is a fake. The fixture's show() builds updater and scene; a test sets `access`
 * or the shared record first, then clicks items and reads back the record, the visibility of
 * controls or their accessible names. The scene holds plain pointers to state and updater, so it
 * has to be gone before either is replaced.
 */
#include "App/AppUpdater.h"
#include "Views/Settings/SettingsRules.h"

#include "support/AppStateFixture.h"
#include "support/FakeUpdateController.h"
#include "support/QtPrinting.h"
#include "support/Views/QmlScene.h"
#include "support/Views/RecordedSettingsLinks.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace tovrel {
namespace {

using test::QmlScene;

TEST(SettingsVersion, ShowsTheShortVersionWithTheBuildNumberInBracketsAMissingEntryEmpty)
{
    // An absent entry leaves the space and the brackets in place: without a build number "1.4"
    // reads "1.4 ()", and with neither entry the text is " ()".
    const struct
    {
        const char *shortVersion;
        const char *buildNumber;
        const char *shown;
    } cases[] = {{"1.4", "27", "1.4 (27)"}, {"1.4", "", "1.4 ()"}, {"", "", " ()"}};
    for (const auto &entry : cases) {
        EXPECT_EQ(SettingsRules::versionText(QString::fromUtf8(entry.shortVersion),
                                             QString::fromUtf8(entry.buildNumber)),
                  QString::fromUtf8(entry.shown));
    }
}

// The settings window's content over a state whose access is `access`, with updates configured or not.
class SettingsViewTest : public test::AppStateFixture
{
protected:
    // Can be called again within a test. It keeps a state that already exists, so a later change
    // of `access` reaches the window only through makeState() or a refresh of the state.
    void show(bool isConfigured, const QVariantMap &more = {})
    {
        // The old scene goes first, because its bindings still refer to the updater that is
        // replaced below.
        scene.reset();
        if (!state) {
            makeState();
        }
        // The updater owns the fake controller, while the test keeps the record the fake was given
        // and so can see what the updater asked of it.
        updater =
            std::make_unique<AppUpdater>(std::make_unique<test::FakeUpdateController>(record),
                                         isConfigured ? QStringLiteral("signing key") : QString(), true);
        QVariantMap properties{{QStringLiteral("appState"), QVariant::fromValue(state.get())},
                               {QStringLiteral("updater"), QVariant::fromValue(updater.get())}};
        // Inserted last, so an extra property with the same name replaces a default one.
        properties.insert(more);
        scene = std::make_unique<QmlScene>(QUrl(QStringLiteral("qrc:/Tovrel/Settings/SettingsView.qml")),
                                           QSize(480, 400), properties);
    }

    // isVisible() also takes the ancestors into account, so a control inside a hidden row counts
    // as not shown. The item has to exist, even when hidden.
    bool shows(const char *objectName) const
    {
        return scene->item(QString::fromLatin1(objectName))->isVisible();
    }

    // Asks Qt's accessibility layer, so it returns what a screen reader would be given and not the
    // text drawn in the row.
    QString accessibleName(const char *objectName) const
    {
        return QAccessible::queryAccessibleInterface(scene->item(QString::fromLatin1(objectName)))
            ->text(QAccessible::Name);
    }

    // Shared and kept by the fixture, so it outlasts an updater that show() replaces.
    std::shared_ptr<test::FakeUpdateController::Record> record =
        std::make_shared<test::FakeUpdateController::Record>();
    // Declared before the scene because members are destroyed in reverse order: the scene goes
    // first, while the updater it refers to is still there.
    std::unique_ptr<AppUpdater> updater;
    std::unique_ptr<QmlScene> scene;
};

TEST_F(SettingsViewTest, WithoutUpdatesConfiguredShowsTheVersionAndNoUpdateControls)
{
    show(false);
    EXPECT_EQ(scene->property("versionValue", "text").toString(), SettingsRules::version());
    EXPECT_EQ(accessibleName("versionRow"), QStringLiteral("Version, ") + SettingsRules::version());
    EXPECT_FALSE(shows("automaticChecksSwitch"));
    EXPECT_FALSE(shows("checkNowButton"));
    EXPECT_TRUE(scene->warnings().isEmpty()) << scene->warnings().join('\n').toStdString();
}

TEST_F(SettingsViewTest, WithUpdatesConfiguredTheSwitchWritesThroughAndCheckNowWaitsUntilACheckCanRun)
{
    show(true);
    QQuickItem *automatic = scene->item(QStringLiteral("automaticChecksSwitch"));
    EXPECT_TRUE(automatic->isVisible());
    EXPECT_FALSE(automatic->property("checked").toBool());
    // The click has to travel through the updater to the fake's record, and the switch has to show
    // the new value too; the second click proves the way back.
    scene->click(automatic);
    EXPECT_TRUE(record->automaticallyChecks);
    EXPECT_TRUE(automatic->property("checked").toBool());
    scene->click(automatic);
    EXPECT_FALSE(record->automaticallyChecks);
    EXPECT_FALSE(automatic->property("checked").toBool());

    QQuickItem *checkNow = scene->item(QStringLiteral("checkNowButton"));
    EXPECT_TRUE(checkNow->isVisible());
    EXPECT_FALSE(checkNow->isEnabled());
    // A click on the disabled button must not get through, so the count stays 0 until the
    // controller reports that a check can run.
    scene->click(checkNow);
    EXPECT_EQ(record->checks, 0);
    record->report(true);
    EXPECT_TRUE(checkNow->isEnabled());
    scene->click(checkNow);
    EXPECT_EQ(record->checks, 1);
}

TEST_F(SettingsViewTest, TheAccessRowOffersTheSettingsUntilAccessIsGranted)
{
    const struct
    {
        FullDiskAccessStatus status;
        bool isOn;
        const char *rowName;
    } cases[] = {
        {FullDiskAccessStatus::denied, false, "Full Disk Access"},
        {FullDiskAccessStatus::unknown, false, "Full Disk Access"},
        {FullDiskAccessStatus::granted, true, "Full Disk Access, On"},
    };
    for (const auto &entry : cases) {
        access = entry.status;
        // The scene is dropped here already, since makeState() replaces the state it shows before
        // show() would get to its own reset. A new state is needed in each round because show()
        // would keep the old one.
        scene.reset();
        makeState();
        show(false);
        EXPECT_EQ(shows("accessOn"), entry.isOn) << caseName(entry.status).toStdString();
        EXPECT_EQ(shows("openSystemSettingsButton"), !entry.isOn) << caseName(entry.status).toStdString();
        EXPECT_EQ(accessibleName("accessRow"), QString::fromUtf8(entry.rowName));
    }
}

TEST_F(SettingsViewTest, OpenSystemSettingsOpensThePaneAndAGrantWhileOpenTurnsTheRowOn)
{
    // Stands in for the opening of links while it lives, so it has to exist before the click.
    const test::RecordedSettingsLinks settings;
    access = FullDiskAccessStatus::denied;
    show(false);
    scene->click(scene->item(QStringLiteral("openSystemSettingsButton")));
    EXPECT_EQ(settings.links().size(), 1);

    access = FullDiskAccessStatus::granted;
    // Makes the state read the changed `access`. The scene is not rebuilt, so the row can only
    // change by following the state's signal.
    state->refreshFullDiskAccessStatus();
    EXPECT_TRUE(shows("accessOn"));
    EXPECT_FALSE(shows("openSystemSettingsButton"));
}

TEST_F(SettingsViewTest, TheControlsAreReachedWithTab)
{
    // Set before the window is shown so that the check button is enabled; Tab skips a disabled
    // control, and the list below would then differ.
    record->canCheck = true;
    access = FullDiskAccessStatus::denied;
    show(true);
    scene->window()->requestActivate();
    // Keyboard focus depends on the window being active, and the loop below dereferences the
    // focused item, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(scene->window()));
    QStringList reached;
    for (int press = 0; press < 3; ++press) {
        QTest::keyClick(scene->window(), Qt::Key_Tab);
        reached << scene->window()->activeFocusItem()->objectName();
    }
    EXPECT_EQ(reached, (QStringList{"automaticChecksSwitch", "checkNowButton", "openSystemSettingsButton"}));
}

TEST_F(SettingsViewTest, KeepsItsWidthOf480WithLongTexts)
{
    const QString longVersion =
        QStringLiteral("12.345.6789-release-candidate-with-a-very-long-suffix (987654321)");
    // Replaces the version text alone with one too long for the row.
    show(true, {{QStringLiteral("version"), longVersion}});
    scene->settle();
    EXPECT_EQ(scene->root()->width(), 480);
    EXPECT_EQ(scene->root()->implicitWidth(), 480);
    QQuickItem *value = scene->item(QStringLiteral("versionValue"));
    // The text's right edge, mapped into the root's coordinates, may reach 460 at most, which
    // leaves the margin of 20; the text has to be elided to fit.
    EXPECT_LE(value->mapToItem(scene->root(), QPointF(value->width(), 0)).x(), 480 - 20);
    EXPECT_TRUE(value->property("truncated").toBool());
}

} // namespace
} // namespace tovrel
