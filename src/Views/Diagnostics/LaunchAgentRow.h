#pragma once

#include "Models/LaunchAgentItem.h"
#include "Models/ShownName.h"
#include "Views/Theme/DS.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QSet>
#include <QString>

namespace tovrel {

// One row of the activity sheet's launch-agent table: its scope icon, start flags, program line and
// load state, and whether it can be removed here.
class LaunchAgentRow
{
    Q_GADGET
    // The identity; QML reserves "id" for its own names.
    Q_PROPERTY(QString key READ key)
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(QString scopeSymbol READ scopeSymbol)
    Q_PROPERTY(QColor scopeColor READ scopeColor)
    Q_PROPERTY(bool runAtLoad READ runAtLoad)
    Q_PROPERTY(bool keepAlive READ keepAlive)
    Q_PROPERTY(QString program READ program)
    Q_PROPERTY(QString statusText READ statusText)
    // A BadgeTone::Tone.
    Q_PROPERTY(int statusTone READ statusTone)
    Q_PROPERTY(QString plistPath READ plistPath)
    Q_PROPERTY(bool canRemove READ canRemove)
    Q_PROPERTY(bool isRemoving READ isRemoving)
    Q_PROPERTY(QString removeAccessibleName READ removeAccessibleName)
    Q_PROPERTY(QString revealAccessibleName READ revealAccessibleName)

public:
    LaunchAgentRow() = default;
    LaunchAgentRow(LaunchAgentItem agent, QColor scopeColor, bool isRemoving);

    const LaunchAgentItem &record() const { return m_record; }

    QString key() const { return m_record.id; }
    QString label() const { return ShownName::name(m_record.label); }
    QString scopeSymbol() const;
    QColor scopeColor() const { return m_scopeColor; }
    bool runAtLoad() const { return m_record.runAtLoad; }
    bool keepAlive() const { return m_record.keepAlive; }
    // The program it starts, or its property list when it names none.
    QString program() const { return ShownName::path(m_record.programPath.value_or(m_record.plistURL)); }
    QString statusText() const { return m_record.statusLabel(); }
    int statusTone() const;
    QString plistPath() const { return m_record.plistURL; }
    // Only the user's own agents that are not the system's own.
    bool canRemove() const { return m_record.isUserOwned && !m_record.isAppleItem; }
    bool isRemoving() const { return m_isRemoving; }
    QString removeAccessibleName() const { return QStringLiteral("Disable & Trash ") + label(); }
    QString revealAccessibleName() const { return QStringLiteral("Reveal ") + label(); }

private:
    LaunchAgentItem m_record;
    QColor m_scopeColor;
    bool m_isRemoving = false;
};

// A row per agent, in order; those whose id is in `removing` are being removed.
QList<LaunchAgentRow> launchAgentRows(const QList<LaunchAgentItem> &agents, const QSet<QString> &removing,
                                      const DSColors &colors);

} // namespace tovrel
