#pragma once

#include "Models/ProcessGroupItem.h"
#include "Models/ProcessItem.h"
#include "Models/ShownName.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <optional>

namespace tovrel {

// One of the three busiest application groups as the processor topic shows it, with its quit button.
class ProcessorRow
{
    Q_GADGET
    // The identity; QML reserves "id" for its own names.
    Q_PROPERTY(QString key READ id)
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(QString role READ role)
    Q_PROPERTY(QString percentText READ percentText)
    Q_PROPERTY(double barFraction READ barFraction)
    Q_PROPERTY(bool isBarAmber READ isBarAmber)
    Q_PROPERTY(bool canQuit READ canQuit)
    Q_PROPERTY(bool isForce READ isForce)
    Q_PROPERTY(bool isArmed READ isArmed)
    Q_PROPERTY(QString buttonText READ buttonText)
    Q_PROPERTY(QString buttonAccessibleName READ buttonAccessibleName)
    Q_PROPERTY(QString buttonTooltip READ buttonTooltip)

public:
    ProcessorRow() = default;
    // `scale` is the processor share of a full bar; `isForce`: a member is suspected unresponsive.
    ProcessorRow(ProcessGroupItem group, double scale, bool isForce, bool isArmed);

    // The group as the row's sample showed it, with the identities of its members.
    const ProcessGroupItem &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString name() const { return ShownName::name(m_record.name); }
    QString role() const { return m_record.plainEnglishRole; }
    QString percentText() const;
    // The share as its figure shows it: the bar moves only when the figure does.
    double barFraction() const;
    bool isBarAmber() const { return m_record.totalCPUPercent > 85; }
    bool canQuit() const { return m_record.canUserQuit; }
    bool isForce() const { return m_isForce; }
    bool isArmed() const { return m_isArmed; }
    QString buttonText() const;
    QString buttonAccessibleName() const;
    QString buttonTooltip() const;

private:
    ProcessGroupItem m_record;
    double m_scale = 100;
    bool m_isForce = false;
    bool m_isArmed = false;
};

// A quit armed by a first tap: the group, and whether its button read "Force quit" then.
struct ArmedQuit
{
    QString id;
    bool force = false;
};

// The rows of the first three groups by the share their figures show, groups that tie in the order of
// `shownBefore` (the ids of the rows shown until now); with `holdsOrder`, the groups shown until now keep
// their places instead and only fill up from the others. The bar scale is set by the largest whole
// percentage shown (at least 100). A group is forced when one of its members is suspected unresponsive in
// `processes`. The armed group reads "Confirm" only while it can be quit and its force is still the one
// armed: a quit never turns into a force quit, or back, between the two taps.
QList<ProcessorRow> processorRows(const QList<ProcessGroupItem> &groupsByProcessorUse,
                                  const QList<ProcessItem> &processes, const std::optional<ArmedQuit> &armed,
                                  const QStringList &shownBefore = {}, bool holdsOrder = false);

} // namespace tovrel
