#include "Services/Apps/LikelyTrialHint.h"

#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace tovrel {
namespace {

TEST(LikelyTrialHintTest, ReasonsInRuleOrder)
{
    const QDateTime now(QDate(2024, 6, 15), QTime(12, 0));
    const auto daysAgo = [&now](std::optional<int> days) {
        return days ? std::optional<QDateTime>(now.addDays(-*days)) : std::nullopt;
    };
    struct Case
    {
        QString displayName;
        QString identifier;
        std::optional<int> lastUsedDaysAgo;
        std::optional<int> addedDaysAgo;
        QStringList frameworks; // names inside Contents/Frameworks
        std::optional<QString> expected;
    };
    const QString editor = QStringLiteral("Editor");
    const QString editorId = QStringLiteral("com.example.editor");
    const QList<Case> cases{
        {QStringLiteral("Photo Trial"), editorId, 1, 1, {}, QStringLiteral("Marked as 'trial' app")},
        {QStringLiteral("Demo Maker"),
         QStringLiteral("com.example.preview"),
         {},
         {},
         {},
         QStringLiteral("Marked as 'demo' app")},
        {editor,
         QStringLiteral("com.Example.EVALUATION"),
         {},
         {},
         {},
         QStringLiteral("Marked as 'evaluation' app")},
        {editor,
         editorId,
         {},
         21,
         {QStringLiteral("Paddle.framework")},
         QStringLiteral("Licensing SDK (Paddle) \u2022 never opened")},
        {editor, editorId, {}, 20, {QStringLiteral("Paddle.framework")}, std::nullopt},
        {editor,
         editorId,
         30,
         200,
         {QStringLiteral("LicenseKit.framework")},
         QStringLiteral("Licensing SDK (LicenseKit) \u2022 untouched 30d")},
        {editor, editorId, 29, 200, {QStringLiteral("LicenseKit.framework")}, std::nullopt},
        {editor,
         editorId,
         40,
         200,
         {QStringLiteral("Trialware.Framework")},
         QStringLiteral("Licensing SDK (Trialware.Framework) \u2022 untouched 40d")},
        {editor,
         editorId,
         40,
         200,
         {QStringLiteral("Sparkle.framework"), QStringLiteral(".hidden-licensing")},
         QStringLiteral("Licensing SDK (.hidden-licensing) \u2022 untouched 40d")},
        {editor,
         editorId,
         95,
         100,
         {},
         QStringLiteral("Used briefly after install (5d window), untouched 95d")},
        {editor, editorId, 85, 100, {}, std::nullopt},
        {editor,
         editorId,
         86,
         100,
         {},
         QStringLiteral("Used briefly after install (14d window), untouched 86d")},
        {editor,
         editorId,
         100,
         100,
         {},
         QStringLiteral("Used briefly after install (0d window), untouched 100d")},
        {editor, editorId, 50, 44, {}, std::nullopt},
        {editor, editorId, 120, 100, {}, std::nullopt}, // used before it was added
        {editor, editorId, {}, {}, {QStringLiteral("Paddle.framework")}, std::nullopt},
        {editor,
         editorId,
         95,
         100,
         {QStringLiteral("Sparkle.framework")},
         QStringLiteral("Used briefly after install (5d window), untouched 95d")},
        {editor,
         QString(),
         95,
         100,
         {QStringLiteral("DevMateKit.framework")},
         QStringLiteral("Licensing SDK (DevMateKit) \u2022 untouched 95d")},
    };
    for (const Case &testCase : cases) {
        test::TemporaryHome home;
        home.makeFolder(QStringLiteral("Editor.app/Contents"));
        for (const QString &framework : testCase.frameworks) {
            home.makeFolder(QStringLiteral("Editor.app/Contents/Frameworks/") + framework);
        }
        const std::optional<QString> reason = LikelyTrialHint::detectLikelyTrialReason(
            home.filePath(QStringLiteral("Editor.app")), testCase.displayName, testCase.identifier,
            daysAgo(testCase.lastUsedDaysAgo), daysAgo(testCase.addedDaysAgo), now);
        EXPECT_EQ(reason, testCase.expected)
            << testCase.displayName.toStdString() << " used " << testCase.lastUsedDaysAgo.value_or(-1)
            << " added " << testCase.addedDaysAgo.value_or(-1);
    }
}

} // namespace
} // namespace tovrel
