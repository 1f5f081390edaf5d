#pragma once

#include "Services/Safety/PathSafetyGuard.h"

#include "support/QtPrinting.h"
#include "support/TemporaryHome.h"

#include <QString>

#include <gtest/gtest.h>

namespace tovrel::test {

// "allowed" or the refusal sentence, so a table can hold either.
inline QString verdictText(const PathValidationResult &result)
{
    return result.isAllowed() ? QStringLiteral("allowed") : result.blockedSentence().value_or(QString());
}

// One row of a table of judgements: the path below the temporary home (or absolute when it begins
// with "/") and the expected verdict text.
struct GuardCase
{
    QString path;
    QString expected;
};

// A temporary macOS-style home and a guard configured with it and with the system-wide
// "/Applications" and the home's own "Applications" folder.
class PathSafetyGuardFixture : public ::testing::Test
{
protected:
    PathSafetyGuardFixture()
        : guard(home.path(), QStringList{QStringLiteral("/Applications"), home.filePath("Applications")})
    {
        for (const char *folder :
             {"Desktop", "Documents", "Downloads", "Movies", "Music", "Pictures", "Public", "Applications",
              "Library/Caches", "Library/Mail", "Library/LaunchAgents", ".ssh", ".local/share/Trash/files"})
            home.makeFolder(QString::fromUtf8(folder));
    }

    QString at(const QString &path) const
    {
        return path.startsWith(QLatin1Char('/')) ? path : home.filePath(path);
    }

    void expectVerdicts(const QList<GuardCase> &cases, const PathSafetyContext &context,
                        const std::optional<QString> &bundleIdentifier = std::nullopt) const
    {
        for (const GuardCase &c : cases)
            EXPECT_EQ(verdictText(guard.validateTrashOperation(at(c.path), context, bundleIdentifier)),
                      c.expected)
                << c.path.toStdString();
    }

    TemporaryHome home;
    PathSafetyGuard guard;
};

} // namespace tovrel::test
