#include "Views/Removal/RemovalTexts.h"

#include "Models/ByteFormatting.h"
#include "Models/PathComponents.h"
#include "Models/ShownName.h"

#include <QLocale>

namespace tovrel {

namespace {

constexpr qsizetype namedFailures = 3;

} // namespace

QString summary(const TrashOperationResult &result)
{
    const QString moved = ByteFormatting::string(result.freedBytes) + QStringLiteral(" moved to Trash");
    if (result.failures.isEmpty()) {
        return moved;
    }
    const QString notMoved = QStringLiteral("Not moved: ") + describe(result.failures);
    return result.trashedURLs.isEmpty() ? notMoved : moved + QStringLiteral(". ") + notMoved;
}

QString describe(const QList<TrashOperationFailure> &failures)
{
    QStringList names;
    for (const TrashOperationFailure &failure : failures.first(std::min(failures.size(), namedFailures))) {
        // A folder's name is kept whole ("com.example.cache"); an application goes by its own name.
        const QString name = lastPathComponent(failure.url);
        const bool isApplication = lowerCasedExtension(name) == QLatin1String("app");
        names << ShownName::name(failure.isFile || isApplication ? deletingPathExtension(name) : name);
    }
    QString text = names.join(QStringLiteral(", "));
    if (failures.size() > namedFailures) {
        text += QStringLiteral(" and ") + QString::number(failures.size() - namedFailures) +
                QStringLiteral(" more");
    }
    return text + QStringLiteral(". ") + failures.first().reason;
}

QString putBackText(const PutBackResult &result, RemovalRequest::Source source)
{
    if (!result.failures.isEmpty()) {
        return QStringLiteral("Still in the Trash: ") + describe(result.failures);
    }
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
