#include "Models/TrashOperationResult.h"

#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <limits>

namespace tovrel {
namespace {

TrashOperationResult result(const QString &moved, qint64 freed, const QString &failed)
{
    TrashOperationResult r;
    r.trashedURLs = {moved};
    r.restorable = {{moved, QStringLiteral("/trash/files/") + moved.section(QLatin1Char('/'), -1)}};
    r.freedBytes = freed;
    r.failures = {{failed, QStringLiteral("refused ") + failed}};
    return r;
}

// Flattens a result so two results compare in one expectation.
QStringList summary(const TrashOperationResult &r)
{
    QStringList lines = r.trashedURLs;
    for (const TrashedItem &item : r.restorable)
        lines << item.originalURL + QStringLiteral(" -> ") + item.trashURL;
    lines << QString::number(r.freedBytes);
    for (const TrashOperationFailure &failure : r.failures)
        lines << failure.url + QStringLiteral(": ") + failure.reason;
    return lines;
}

TEST(TrashOperationResultTest, AddingKeepsTheLeftOperandFirstAndSumsTheBytes)
{
    const TrashOperationResult left = result(QStringLiteral("/a/one"), 10, QStringLiteral("/a/bad"));
    const TrashOperationResult right = result(QStringLiteral("/b/two"), 32, QStringLiteral("/b/worse"));

    EXPECT_EQ(summary(left + right),
              QStringList({QStringLiteral("/a/one"), QStringLiteral("/b/two"),
                           QStringLiteral("/a/one -> /trash/files/one"),
                           QStringLiteral("/b/two -> /trash/files/two"), QStringLiteral("42"),
                           QStringLiteral("/a/bad: refused /a/bad"),
                           QStringLiteral("/b/worse: refused /b/worse")}));
    EXPECT_EQ(summary(left + TrashOperationResult()), summary(left));
    EXPECT_EQ(summary(TrashOperationResult() + right), summary(right));
}

TEST(TrashOperationResultTest, TheByteSumStopsAtTheLimitInsteadOfWrapping)
{
    constexpr qint64 largest = std::numeric_limits<qint64>::max();
    const TrashOperationResult nearlyFull = result(QStringLiteral("/a"), largest - 5, QStringLiteral("/x"));
    EXPECT_EQ((nearlyFull + result(QStringLiteral("/b"), 10, QStringLiteral("/y"))).freedBytes, largest);
    EXPECT_EQ((nearlyFull + result(QStringLiteral("/b"), 5, QStringLiteral("/y"))).freedBytes, largest);
}

} // namespace
} // namespace tovrel
