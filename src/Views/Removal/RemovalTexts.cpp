/*
 * Builds the messages shown after a removal or a put back. Both summary() and putBackText() hand
 * their failures to describe(), which groups them by reason and has namesOf() shorten the names of
 * each group. The functions keep no state and write fixed English.
 */
#include "Views/Removal/RemovalTexts.h"

#include "Models/ByteFormatting.h"
#include "Models/PathComponents.h"
#include "Models/ShownName.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace tovrel {

namespace {

constexpr qsizetype namedFailures = 3;

// Up to three failed names, then how many more failed.
QString namesOf(const QList<TrashOperationFailure> &failures)
{
    QStringList names;
    // first() must not be asked for more elements than the list has, hence the minimum.
    for (const TrashOperationFailure &failure : failures.first(std::min(failures.size(), namedFailures))) {
        // A folder's name is kept whole ("com.example.cache"); an application goes by its own name.
        const QString name = lastPathComponent(failure.url);
        // Compared in lower case, so "Foo.APP" also loses its extension.
        const bool isApplication = lowerCasedExtension(name) == QLatin1String("app");
        names << ShownName::name(failure.isFile || isApplication ? deletingPathExtension(name) : name);
    }
    QString text = names.join(QStringLiteral(", "));
    // Five failures read as three names "and 2 more".
    if (failures.size() > namedFailures) {
        text += QStringLiteral(" and ") + QString::number(failures.size() - namedFailures) +
                QStringLiteral(" more");
    }
    return text;
}

// The system's descriptions end without a stop ("Permission denied"); one is added so that the next
// names do not run on.
QString asSentence(const QString &reason)
{
    const bool isClosed = reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('!')) ||
                          reason.endsWith(QLatin1Char('?'));
    return isClosed ? reason : reason + QLatin1Char('.');
}

} // namespace

QString summary(const TrashOperationResult &result)
{
    const QString moved = ByteFormatting::string(result.freedBytes) + QStringLiteral(" moved to Trash");
    if (result.failures.isEmpty()) {
        return moved;
    }
    const QString notMoved = QStringLiteral("Not moved: ") + describe(result.failures);
    // The list of trashed items decides, not the byte count: moved items of zero size are still
    // reported, and when nothing moved the byte part is left out.
    return result.trashedURLs.isEmpty() ? notMoved : moved + QStringLiteral(". ") + notMoved;
}

QString describe(const QList<TrashOperationFailure> &failures)
{
    // The reasons in the order they first appear, each with the failures that gave it.
    QList<std::pair<QString, QList<TrashOperationFailure>>> groups;
    for (const TrashOperationFailure &failure : failures) {
        // A search through the list, not a hash, keeps the reasons in the order they first appear.
        // Reasons are compared as exact text, so two wordings make two groups.
        const auto group = std::find_if(groups.begin(), groups.end(), [&failure](const auto &each) {
            return each.first == failure.reason;
        });
        if (group == groups.end()) {
            groups.append({failure.reason, {failure}});
        } else {
            group->second.append(failure);
        }
    }
    // With one reason its text ends the message and is left as given. With several, another group
    // may follow, so each reason is closed with a stop: "A, B — Permission denied. C — Disk full."
    if (groups.size() == 1) {
        return namesOf(failures) + QStringLiteral(". ") + failures.first().reason;
    }
    QStringList parts;
    for (const auto &[reason, grouped] : groups) {
        parts << namesOf(grouped) + QStringLiteral(" \u2014 ") + asSentence(reason);
    }
    return parts.join(QLatin1Char(' '));
}

QString putBackText(const PutBackResult &result, RemovalRequest::Source source)
{
    if (!result.failures.isEmpty()) {
        // One failure whose item is no longer in the Trash changes the wording for the whole
        // message, since "Still in the Trash" has to hold for each name listed. The list is not
        // empty here, so all_of() cannot be true for want of items.
        const bool allStayInTrash = std::all_of(result.failures.cbegin(), result.failures.cend(),
                                                [](const TrashOperationFailure &failure) {
                                                    return TrashReasons::leavesItemInTrash(failure.reason);
                                                });
        return (allStayInTrash ? QStringLiteral("Still in the Trash: ") : QStringLiteral("Not put back: ")) +
               describe(result.failures);
    }
    // Reached only without failures, so the promise of starting again is not made for a helper
    // that could not be put back.
    if (source == RemovalRequest::Source::startup) {
        return QStringLiteral("Back in place. It starts again the next time you log in");
    }
    return QStringLiteral("Everything is back where it was");
}

QString startupHelperRemovedText(const QString &name)
{
    return ShownName::name(name) + QStringLiteral(" no longer starts with your Mac");
}

QString putBackHelp(const QString &newestText)
{
    return QStringLiteral("Puts back your last removal: ") + newestText;
}

QString englishList(const QStringList &names)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).createSeparatedList(names);
}

} // namespace tovrel
