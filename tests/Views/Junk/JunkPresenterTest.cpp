/*
 * Checks how the presenter turns access status, scans and findings into the page's content, title,
 * rows and clear button. The fixture connects presenter and model and shows the page once; the
 * tests then publish results or change the model and read the presenter back. Most expected sums
 * come from one shared list of findings: 400 MB of caches, 500 MB of installers and 2 GB of
 * backups. The title and the clear button count differently, the title by category and the button
 * by what is switched on.
 */
#include "Views/Junk/JunkPresenter.h"

#include "support/LargeFilesFixture.h"
#include "support/QtPrinting.h"
#include "support/QueuedEvents.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

using test::systemDataItem;

// The presenter over a real view model whose services are fakes.
class JunkPresenterTest : public test::LargeFilesFixture
{
protected:
    JunkPresenterTest()
    {
        // The model has to be set before pageShown, which selects the system data tab on it.
        presenter.setFiles(&model);
        presenter.pageShown();
    }

    QStringList rowNames()
    {
        QStringList names;
        for (const JunkCategoryRow &row : rows().rows()) {
            names.append(row.accessibleName());
        }
        return names;
    }
    const KeyedListModel<JunkCategoryRow, QString> &rows()
    {
        // An unchecked cast: the type must stay the one the presenter builds its rows in, or
        // reading them is undefined behaviour.
        return static_cast<const KeyedListModel<JunkCategoryRow, QString> &>(*presenter.rows());
    }

    // The two cache folders add up to one row of 400 MB. Sizes are decimal, so 1 MB is 1,000,000
    // bytes.
    const QList<SystemDataItem> findings{
        systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/com.example.a", 300'000'000),
        systemDataItem(SystemDataCategory::userCaches, "/h/Library/Caches/com.example.b", 100'000'000),
        systemDataItem(SystemDataCategory::oldInstallers, "/h/Downloads/Setup.dmg", 500'000'000),
        systemDataItem(SystemDataCategory::iosBackups, "/h/Library/Application Support/MobileSync/Backup/1",
                       2'000'000'000),
    };
    JunkPresenter presenter;
};

TEST_F(JunkPresenterTest, ShowsTheScanTheAccessPromptTheFindingsOrNothingLeft)
{
    // Access granted but no scan published yet: still looking.
    model.setFullDiskAccessStatus(FullDiskAccessStatus::granted);
    EXPECT_EQ(presenter.content(), JunkPresenter::Scanning);
    EXPECT_EQ(presenter.title(), "Looking for junk");

    model.setFullDiskAccessStatus(FullDiskAccessStatus::denied);
    EXPECT_EQ(presenter.content(), JunkPresenter::AccessPrompt);

    publishStaleFiles({}); // a folder scan delivered, without access
    // A delivered result ends the prompt even though access is still denied, but system data has
    // not arrived, so the page is back to looking.
    EXPECT_EQ(presenter.content(), JunkPresenter::Scanning);

    publishSystemData(findings);
    EXPECT_EQ(presenter.content(), JunkPresenter::Findings);
    EXPECT_EQ(presenter.title(), "900 MB of junk"); // backups are not counted
    EXPECT_EQ(presenter.subtitle(), "Your Mac rebuilds caches as it needs them.");

    // Keeps the next scan unanswered, so that the state while it runs can be checked.
    systemData.hold();
    model.startScanSystemData();
    EXPECT_EQ(presenter.content(), JunkPresenter::Scanning); // over the older findings
    EXPECT_EQ(presenter.subtitle(), "");
    // Calls are numbered from zero, so this answers the latest one. The empty result reaches the
    // presenter only once the queued events have run.
    systemData.finish(systemData.calls() - 1, {});
    test::processQueuedEvents();
    EXPECT_EQ(presenter.content(), JunkPresenter::Empty);
    EXPECT_EQ(presenter.title(), "No junk left");
    EXPECT_EQ(presenter.subtitle(), "Nice and tidy.");
}

TEST_F(JunkPresenterTest, OneSwitchPerCategoryThatHoldsSomething)
{
    publishSystemData(findings);
    // Comparing the whole list also proves that categories without findings get no row. The
    // accessible name joins title, size and note, and ends after the size where the note is empty,
    // as for the caches.
    EXPECT_EQ(rowNames(),
              (QStringList{"App caches, 400 MB",
                           "Old installers, 500 MB. Disk images and archives you may be done with.",
                           "iPhone and iPad backups, 2 GB. Not counted. Check you have another copy."}));
    const QList<JunkCategoryRow> &shown = rows().rows();
    EXPECT_EQ(shown[0].note(), "");
    EXPECT_EQ(shown[1].note(), "Disk images and archives you may be done with.");
    EXPECT_EQ(shown[2].note(), "Not counted. Check you have another copy.");
    // The help text is the category's description, separate from the note.
    EXPECT_EQ(shown[0].helpText(), description(SystemDataCategory::userCaches));
    // After a scan the caches are on; installers and backups are not.
    EXPECT_EQ((QList<bool>{shown[0].isOn(), shown[1].isOn(), shown[2].isOn()}),
              (QList<bool>{true, false, false}));
}

TEST_F(JunkPresenterTest, SwitchesDecideTheClearButton)
{
    publishSystemData(findings);
    EXPECT_EQ(presenter.clearTitle(), "Clear 400 MB");
    EXPECT_TRUE(presenter.canClear());

    // Switches are addressed by the category's raw value, not by row. 400 MB and 2 GB make the 2.4
    // GB below, while the title stays at 900 MB.
    presenter.toggleCategory(rawValue(SystemDataCategory::iosBackups));
    EXPECT_TRUE(rows().rows()[2].isOn());
    EXPECT_EQ(presenter.clearTitle(), "Clear 2.4 GB"); // the backups count once switched on
    EXPECT_EQ(presenter.title(), "900 MB of junk");

    // With backups and caches off, and installers off since the scan, no category is left on.
    presenter.toggleCategory(rawValue(SystemDataCategory::iosBackups));
    presenter.toggleCategory(rawValue(SystemDataCategory::userCaches));
    EXPECT_FALSE(rows().rows()[0].isOn());
    EXPECT_EQ(presenter.clearTitle(), "Nothing selected");
    EXPECT_FALSE(presenter.canClear());
}

TEST_F(JunkPresenterTest, ShownThePageCountsTheSystemDataSelection)
{
    // Already so before any step here, as the fixture has called pageShown.
    EXPECT_EQ(model.selectedTab(), LargeFilesTab::systemData);
    // The clear button counts the selection of the model's current tab, and publishing system data
    // does not change that tab.
    model.setSelectedTab(LargeFilesTab::staleFiles);
    publishSystemData(findings);
    EXPECT_EQ(presenter.clearTitle(), "Nothing selected"); // the old-files tab has none
    // Turns the model back to system data; the title follows without another scan.
    presenter.pageShown();
    EXPECT_EQ(presenter.clearTitle(), "Clear 400 MB");
}

} // namespace
} // namespace tovrel
