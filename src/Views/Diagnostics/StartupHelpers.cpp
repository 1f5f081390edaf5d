/*
 * Picks the launch agents that count as startup helpers and works out a readable name for each. A
 * name comes from the program's path when that lies in an application bundle, and otherwise from
 * the label, read from its end.
 */
#include "Views/Diagnostics/StartupHelpers.h"

#include "Platform/VisibleCharacterCount.h"

namespace tovrel {

namespace {

const QString bundleExtension = QStringLiteral(".app");

// The first matching component wins, so /Applications/Foo.app/Contents/Bar.app/run gives "Foo",
// the outer bundle. The match is case-sensitive.
std::optional<QString> bundleName(const QString &programPath)
{
    for (const QString &component : programPath.split(QLatin1Char('/'))) {
        if (component.endsWith(bundleExtension)) {
            return component.chopped(bundleExtension.size());
        }
    }
    return std::nullopt;
}

// The first letter of each word (words end at white space) upper case, the other letters lower case.
QString capitalised(const QString &text)
{
    QString result = text.toLower();
    bool startsWord = true;
    for (qsizetype index = 0; index < result.size(); ++index) {
        const QChar character = result.at(index);
        if (character.isSpace()) {
            startsWord = true;
            continue;
        }
        // A letter stored as a surrogate pair is raised as a whole, since half a pair has no upper
        // case. The replacement may be longer than the letter: "ßa" becomes "SSa", where the
        // second S is passed over as the middle of a word.
        if (startsWord && !character.isLowSurrogate()) {
            const qsizetype length = character.isHighSurrogate() && index + 1 < result.size() ? 2 : 1;
            result.replace(index, length, result.mid(index, length).toUpper());
        }
        startsWord = false;
    }
    return result;
}

} // namespace

QList<LaunchAgentItem> startupHelpers(const QList<LaunchAgentItem> &agents)
{
    QList<LaunchAgentItem> helpers;
    for (const LaunchAgentItem &agent : agents) {
        if (!agent.isAppleItem && !agent.isDisabledInPlist && (agent.runAtLoad || agent.keepAlive)) {
            helpers.append(agent);
        }
    }
    return helpers;
}

QString friendlyName(const LaunchAgentItem &agent)
{
    if (agent.programPath) {
        if (const std::optional<QString> name = bundleName(*agent.programPath)) {
            return *name;
        }
    }
    const QStringList parts = agent.label.split(QLatin1Char('.'));
    for (auto part = parts.crbegin(); part != parts.crend(); ++part) {
        // Short endings are skipped: "com.example.app" gives "Example", because "app" has only
        // three characters. With "a.b.c" no part is long enough and the whole label is returned.
        if (visibleCharacterCount(*part) > 3) {
            return capitalised(*part);
        }
    }
    return agent.label;
}

} // namespace tovrel
