/*
 * Checks both ends of a confirmation: three readers turn an untyped pending value into a typed
 * prompt or into nothing, and confirmationTexts() turns a prompt into the alert's title, message
 * and button text. The first test builds prompts directly and compares exact wording. The second
 * gives the readers the variants that C++ and a script engine produce, then values they have to
 * refuse.
 */
#include "Views/Diagnostics/ConfirmationPrompts.h"

#include "ViewModels/Gadgets/LaunchAgentGadget.h"
#include "support/QtPrinting.h"

#include <QJSEngine>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

LaunchAgentItem agent(const char *label, const char *plist)
{
    LaunchAgentItem item;
    item.label = QString::fromUtf8(label);
    // One path serves as both id and plistURL. The alert shows just its last part, so a path under
    // /home/ann/Library/LaunchAgents reads as com.example.updater.plist.
    item.id = item.plistURL = QString::fromUtf8(plist);
    return item;
}

TEST(ConfirmationPromptsTest, AlertTextsFollowThePrompt)
{
    struct Case
    {
        ConfirmationPrompt prompt;
        const char *title;
        const char *message;
        const char *action;
    };
    // Groups of one and of three pin the singular "1 process" against "3 processes". The button
    // names the application for a plain group quit but says "Force Quit All" for a forced one.
    // Start ticks are set in the prompts yet appear in none of the texts.
    const Case cases[] = {
        {QuitProcessPrompt{.pid = 12345, .name = "Sketchpad", .force = false, .startTicks = 9},
         "Quit Process?", "Send a clean quit request to Sketchpad (PID 12345)?", "Quit"},
        {QuitProcessPrompt{.pid = 12345, .name = "Sketchpad", .force = true, .startTicks = 9},
         "Force Quit Process?",
         "Force quitting Sketchpad (PID 12345) terminates it immediately without saving unsaved documents.",
         "Force Quit"},
        {QuitGroupPrompt{.pids = {501}, .name = "Builder", .force = false, .pidStartTicks = {1}},
         "Quit Application & Helpers?",
         "This will send a clean quit signal to Builder (1 process). Save any open work first.",
         "Quit Builder"},
        {QuitGroupPrompt{
             .pids = {501, 502, 503}, .name = "Builder", .force = true, .pidStartTicks = {1, 2, 3}},
         "Force Quit App Group?",
         "This will send a force quit signal to Builder (3 processes). Save any open work first.",
         "Force Quit All"},
        {agent("com.example.updater", "/home/ann/Library/LaunchAgents/com.example.updater.plist"),
         "Disable & Move LaunchAgent to Trash?",
         "This will unload 'com.example.updater' from launchd and move com.example.updater.plist to the "
         "Trash.",
         "Unload & Move to Trash"},
    };
    for (const Case &c : cases) {
        const ConfirmationTexts texts = confirmationTexts(c.prompt);
        EXPECT_EQ(texts.title, QString::fromUtf8(c.title));
        EXPECT_EQ(texts.message, QString::fromUtf8(c.message));
        EXPECT_EQ(texts.actionTitle, QString::fromUtf8(c.action));
    }
}

TEST(ConfirmationPromptsTest, ReadsThePendingValuesAsCppAndQmlSetThem)
{
    // From C++, as the findings carry them.
    const auto fromCpp = quitGroupPrompt(QVariantMap{
        {"pids", QVariant::fromValue(QList<qint32>{501, 502})},
        {"name", "Builder"},
        {"force", true},
        {"pidStartTicks", QVariant::fromValue(QList<quint64>{1501, 18'446'744'073'709'551'000ULL})}});
    ASSERT_TRUE(fromCpp.has_value());
    EXPECT_EQ(fromCpp->pids, (QList<qint32>{501, 502}));
    // The second tick count lies above the signed 64-bit range, and doubles of that size are 2048
    // apart, so a reader going through either type would change it.
    EXPECT_EQ(fromCpp->pidStartTicks, (QList<quint64>{1501, 18'446'744'073'709'551'000ULL}));
    EXPECT_TRUE(fromCpp->force);

    // From QML, as a script object.
    QJSEngine engine;
    // toVariant() yields a map whose arrays are lists of variants, not QList<qint32> or
    // QList<quint64>, so the readers have to accept both forms.
    const QVariant fromScript =
        engine
            .evaluate(QStringLiteral("({pids: [501], name: 'Builder', force: false, pidStartTicks: [1501]})"))
            .toVariant();
    const auto group = quitGroupPrompt(fromScript);
    ASSERT_TRUE(group.has_value());
    EXPECT_EQ(group->pids, QList<qint32>{501});
    EXPECT_EQ(group->pidStartTicks, QList<quint64>{1501});
    const auto process = quitProcessPrompt(
        engine.evaluate(QStringLiteral("({pid: 620, name: 'Sketchpad', force: true, startTicks: 1620})"))
            .toVariant());
    ASSERT_TRUE(process.has_value());
    EXPECT_EQ(process->pid, 620);
    EXPECT_EQ(process->startTicks, 1620U);

    const LaunchAgentItem updater = agent("com.example.updater", "/a/com.example.updater.plist");
    // The agent travels inside a LaunchAgentGadget, and the reader unwraps it to the plain item.
    EXPECT_EQ(trashAgentPrompt(QVariant::fromValue(LaunchAgentGadget(updater)))->label, updater.label);

    // Nothing pending, or a value of another shape.
    for (const QVariant &none :
         {QVariant(), QVariant::fromValue(nullptr), QVariant(QVariantMap{{"pid", 7}})}) {
        // The map holding a pid alone is the near miss: it has one field of a process prompt, and
        // that is not enough to make one.
        EXPECT_FALSE(quitProcessPrompt(none).has_value());
        EXPECT_FALSE(quitGroupPrompt(none).has_value());
        EXPECT_FALSE(trashAgentPrompt(none).has_value());
    }
}

} // namespace
} // namespace tovrel
