#pragma once

#include "Models/LaunchAgentItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <variant>

namespace tovrel {

// A quit waiting for the user's answer, with the identity of the process as the sample that raised it
// showed it: an id taken over by another process since is refused by the quit.
struct QuitProcessPrompt
{
    qint32 pid = 0;
    QString name;
    bool force = false;
    quint64 startTicks = 0;
};

// The same for the members of an application group, each with its start at the same index.
struct QuitGroupPrompt
{
    QList<qint32> pids;
    QString name;
    bool force = false;
    QList<quint64> pidStartTicks;
};

using ConfirmationPrompt = std::variant<QuitProcessPrompt, QuitGroupPrompt, LaunchAgentItem>;

// The diagnostics view model's pending values, as the screens set them: {pid, name, force, startTicks},
// {pids, name, force, pidStartTicks} and a LaunchAgentGadget. None for undefined, null or a value of
// another shape.
std::optional<QuitProcessPrompt> quitProcessPrompt(const QVariant &pending);
std::optional<QuitGroupPrompt> quitGroupPrompt(const QVariant &pending);
std::optional<LaunchAgentItem> trashAgentPrompt(const QVariant &pending);
// The pending value a screen sets for a prompt: the shapes read above.
QVariant pendingValue(const QuitProcessPrompt &prompt);
QVariant pendingValue(const QuitGroupPrompt &prompt);

// What an alert of the activity sheet says about a prompt.
class ConfirmationTexts
{
    Q_GADGET
    QML_VALUE_TYPE(confirmationTexts)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString message MEMBER message)
    Q_PROPERTY(QString actionTitle MEMBER actionTitle)

public:
    QString title;
    QString message;
    QString actionTitle;

    bool operator==(const ConfirmationTexts &) const = default;
};

// The title, message and action button of the alert that confirms a prompt. Numbers are plain
// decimals without grouping.
ConfirmationTexts confirmationTexts(const ConfirmationPrompt &prompt);

} // namespace tovrel
