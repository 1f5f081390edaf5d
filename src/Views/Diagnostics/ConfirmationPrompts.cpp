/*
 * Converts the view model's pending values to typed prompts and back, and words the confirmation
 * for each. A quit prompt travels as a QVariantMap that C++ or QML may have made, so it is checked
 * before it is read; an agent travels as a gadget. An unusable value gives an empty optional, the
 * same as no prompt at all. The pendingValue() functions write the keys that the readers demand,
 * so the two sides have to change together.
 */
#include "Views/Diagnostics/ConfirmationPrompts.h"

#include "Models/PathComponents.h"
#include "Models/ShownName.h"
#include "ViewModels/Gadgets/LaunchAgentGadget.h"

#include <QSequentialIterable>
#include <QVariantMap>

namespace tovrel {

namespace {

// Covers both ways QML can say nothing: undefined arrives as an invalid QVariant, null as a valid
// one that holds a null.
bool isNone(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

// The elements of a list handed over from C++ (QList<qint32>, QList<quint64>) or from QML (a
// JavaScript array), converted one by one; none when the value is no list.
template <typename Element, typename Convert>
std::optional<QList<Element>> listOf(const QVariant &value, Convert convert)
{
    // No list and an empty list are different answers: the first gives nullopt and makes the
    // caller reject the prompt, the second gives a list without elements.
    if (!value.canConvert<QSequentialIterable>()) {
        return std::nullopt;
    }
    QList<Element> elements;
    for (const QVariant &element : value.value<QSequentialIterable>()) {
        elements.append(convert(element));
    }
    return elements;
}

// Gives the map only if every key is there. Without this check a missing "pid" would read as 0 and
// a missing "force" as false, and the prompt would look complete. Only presence is tested; the
// callers convert the values.
std::optional<QVariantMap> promptMap(const QVariant &pending, std::initializer_list<const char *> keys)
{
    if (isNone(pending) || !pending.canConvert<QVariantMap>()) {
        return std::nullopt;
    }
    QVariantMap map = pending.toMap();
    for (const char *key : keys) {
        if (!map.contains(QString::fromLatin1(key))) {
            return std::nullopt;
        }
    }
    return map;
}

QString quitSignalKind(bool force)
{
    return force ? QStringLiteral("force quit") : QStringLiteral("clean quit");
}

ConfirmationTexts textsFor(const QuitProcessPrompt &prompt)
{
    // The name passes through ShownName for the sentence only; the prompt keeps it as it came. For
    // PID 42 the name is followed by " (PID 42)".
    const QString process = ShownName::name(prompt.name) + QStringLiteral(" (PID ") +
                            QString::number(prompt.pid) + QStringLiteral(")");
    if (prompt.force) {
        return {QStringLiteral("Force Quit Process?"),
                QStringLiteral("Force quitting ") + process +
                    QStringLiteral(" terminates it immediately without saving unsaved documents."),
                QStringLiteral("Force Quit")};
    }
    return {QStringLiteral("Quit Process?"), QStringLiteral("Send a clean quit request to ") + process + '?',
            QStringLiteral("Quit")};
}

ConfirmationTexts textsFor(const QuitGroupPrompt &prompt)
{
    // The count comes from the PIDs in the prompt itself, so the text speaks of the processes that
    // the prompt lists: "(1 process)" for one, "(3 processes)" for three.
    const qsizetype count = prompt.pids.size();
    const QString message = QStringLiteral("This will send a ") + quitSignalKind(prompt.force) +
                            QStringLiteral(" signal to ") + ShownName::name(prompt.name) +
                            QStringLiteral(" (") + QString::number(count) +
                            (count == 1 ? QStringLiteral(" process") : QStringLiteral(" processes")) +
                            QStringLiteral("). Save any open work first.");
    if (prompt.force) {
        return {QStringLiteral("Force Quit App Group?"), message, QStringLiteral("Force Quit All")};
    }
    return {QStringLiteral("Quit Application & Helpers?"), message,
            QStringLiteral("Quit ") + ShownName::name(prompt.name)};
}

ConfirmationTexts textsFor(const LaunchAgentItem &agent)
{
    // Names both the agent's label and the last component of its plist path, since the label is
    // what gets unloaded and the file is what gets moved.
    return {QStringLiteral("Disable & Move LaunchAgent to Trash?"),
            QStringLiteral("This will unload '") + ShownName::name(agent.label) +
                QStringLiteral("' from launchd and move ") +
                ShownName::name(lastPathComponent(agent.plistURL)) + QStringLiteral(" to the Trash."),
            QStringLiteral("Unload & Move to Trash")};
}

} // namespace

std::optional<QuitProcessPrompt> quitProcessPrompt(const QVariant &pending)
{
    const std::optional<QVariantMap> map = promptMap(pending, {"pid", "name", "force", "startTicks"});
    if (!map) {
        return std::nullopt;
    }
    return QuitProcessPrompt{.pid = map->value(QStringLiteral("pid")).toInt(),
                             .name = map->value(QStringLiteral("name")).toString(),
                             .force = map->value(QStringLiteral("force")).toBool(),
                             .startTicks = map->value(QStringLiteral("startTicks")).toULongLong()};
}

std::optional<QuitGroupPrompt> quitGroupPrompt(const QVariant &pending)
{
    // These keys differ from those of a single quit, so a map made for one kind of prompt is not
    // taken for the other.
    const std::optional<QVariantMap> map = promptMap(pending, {"pids", "name", "force", "pidStartTicks"});
    if (!map) {
        return std::nullopt;
    }
    const auto pids =
        listOf<qint32>(map->value(QStringLiteral("pids")), [](const QVariant &pid) { return pid.toInt(); });
    const auto starts = listOf<quint64>(map->value(QStringLiteral("pidStartTicks")),
                                        [](const QVariant &start) { return start.toULongLong(); });
    // One field that is no list rejects the whole prompt; a group quit is not built from half its
    // data.
    if (!pids || !starts) {
        return std::nullopt;
    }
    return QuitGroupPrompt{.pids = *pids,
                           .name = map->value(QStringLiteral("name")).toString(),
                           .force = map->value(QStringLiteral("force")).toBool(),
                           .pidStartTicks = *starts};
}

std::optional<LaunchAgentItem> trashAgentPrompt(const QVariant &pending)
{
    // Unlike the quit prompts, an agent is not read from a map: a value that cannot become a
    // LaunchAgentGadget counts as none.
    if (isNone(pending) || !pending.canConvert<LaunchAgentGadget>()) {
        return std::nullopt;
    }
    return pending.value<LaunchAgentGadget>().record();
}

QVariant pendingValue(const QuitProcessPrompt &prompt)
{
    // If a key here no longer matched quitProcessPrompt(), the value would read as no prompt, and
    // ActivityListsState would not hold its lists for it either.
    return QVariantMap{{QStringLiteral("pid"), prompt.pid},
                       {QStringLiteral("name"), prompt.name},
                       {QStringLiteral("force"), prompt.force},
                       {QStringLiteral("startTicks"), prompt.startTicks}};
}

QVariant pendingValue(const QuitGroupPrompt &prompt)
{
    // The lists are wrapped with fromValue() because QVariant has no constructor for them;
    // listOf() reads them back element by element.
    return QVariantMap{{QStringLiteral("pids"), QVariant::fromValue(prompt.pids)},
                       {QStringLiteral("name"), prompt.name},
                       {QStringLiteral("force"), prompt.force},
                       {QStringLiteral("pidStartTicks"), QVariant::fromValue(prompt.pidStartTicks)}};
}

ConfirmationTexts confirmationTexts(const ConfirmationPrompt &prompt)
{
    // std::visit picks the textsFor() overload for the prompt held, so a further kind of prompt
    // does not compile until it has its own texts.
    return std::visit([](const auto &pending) { return textsFor(pending); }, prompt);
}

} // namespace tovrel
