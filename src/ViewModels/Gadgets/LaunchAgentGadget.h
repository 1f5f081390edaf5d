/*
 * Carries one launch agent record to QML and back. QML reads the fields through read-only
 * properties, and C++ that is handed the gadget again takes the full record from record(). The
 * status text comes from the record on each read, while the optional fields are wrapped in the
 * .cpp.
 */
#pragma once

#include "Models/LaunchAgentItem.h"

#include <QMetaType>
#include <QVariant>

namespace tovrel {

// One launch agent as a row of the agents table, and as the value QML hands back to remove it.
class LaunchAgentGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString label READ label)
    Q_PROPERTY(QString plistURL READ plistURL)
    Q_PROPERTY(QVariant programPath READ programPath)
    Q_PROPERTY(bool runAtLoad READ runAtLoad)
    Q_PROPERTY(bool keepAlive READ keepAlive)
    Q_PROPERTY(bool isDisabledInPlist READ isDisabledInPlist)
    Q_PROPERTY(bool isUserOwned READ isUserOwned)
    Q_PROPERTY(bool isAppleItem READ isAppleItem)
    Q_PROPERTY(QVariant loadedPID READ loadedPID)
    Q_PROPERTY(QVariant lastExitStatus READ lastExitStatus)
    Q_PROPERTY(QString statusLabel READ statusLabel)

public:
    // KeyedListModel fills a run of inserted rows with default values before it puts the real ones
    // in, so a row type must be default-constructible.
    LaunchAgentGadget() = default;
    explicit LaunchAgentGadget(LaunchAgentItem record) : m_record(std::move(record)) {}

    const LaunchAgentItem &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString label() const { return m_record.label; }
    QString plistURL() const { return m_record.plistURL; }
    QVariant programPath() const;
    bool runAtLoad() const { return m_record.runAtLoad; }
    bool keepAlive() const { return m_record.keepAlive; }
    bool isDisabledInPlist() const { return m_record.isDisabledInPlist; }
    bool isUserOwned() const { return m_record.isUserOwned; }
    bool isAppleItem() const { return m_record.isAppleItem; }
    QVariant loadedPID() const;
    // Compare with undefined in QML rather than testing for truth: 0 is a real status, yet counts
    // as false in JavaScript.
    QVariant lastExitStatus() const;
    QString statusLabel() const { return m_record.statusLabel(); }

private:
    LaunchAgentItem m_record;
};

} // namespace tovrel
