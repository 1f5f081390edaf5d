#pragma once

#include "Models/LaunchAgentItem.h"
#include "Models/ShownName.h"

#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <optional>

namespace tovrel {

// One startup helper as the startup topic shows it: the user's own with its remove button, a helper
// installed for every user with a note instead.
class HelperRow
{
    Q_GADGET
    // The identity; QML reserves "id" for its own names.
    Q_PROPERTY(QString key READ id)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(bool canRemove READ canRemove)
    Q_PROPERTY(bool isArmed READ isArmed)
    Q_PROPERTY(bool isRemoving READ isRemoving)
    Q_PROPERTY(QString buttonText READ buttonText)
    Q_PROPERTY(QString buttonAccessibleName READ buttonAccessibleName)
    Q_PROPERTY(QString tooltip READ tooltip)

public:
    HelperRow() = default;
    HelperRow(LaunchAgentItem agent, bool isArmed, bool isRemoving);

    const LaunchAgentItem &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString name() const { return m_name; }
    QString label() const { return ShownName::name(m_record.label); }
    // Only an agent of the user's own LaunchAgents folder can be removed here.
    bool canRemove() const { return m_record.isUserOwned; }
    bool isArmed() const { return m_isArmed; }
    bool isRemoving() const { return m_isRemoving; }
    QString buttonText() const;
    QString buttonAccessibleName() const;
    // The remove button's tip, or the note's for a helper of every user.
    QString tooltip() const;

private:
    LaunchAgentItem m_record;
    QString m_name;
    bool m_isArmed = false;
    bool m_isRemoving = false;
};

// A row per startup helper of `agents` (see startupHelpers); the removable helper whose id is `armedId`
// reads "Confirm", and those in `removing` are being removed.
QList<HelperRow> helperRows(const QList<LaunchAgentItem> &agents, const std::optional<QString> &armedId,
                            const QSet<QString> &removing);

} // namespace tovrel
