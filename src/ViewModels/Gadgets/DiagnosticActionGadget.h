#pragma once

#include "Models/DiagnosticAction.h"

#include <QHash>
#include <QMetaType>
#include <QVariantMap>

namespace tovrel {

// One button of a finding as QML reads it: its kind as the case name ("quitProcess",
// "quitProcessGroup", "revealURL", "inspectLaunchAgent", "openLargeFiles", "openUnusedApps",
// "openLoginItemsSettings") and the case's payload as a map:
//   quitProcess        {pid, name, force, startTicks}  (the shape of the pending single quit)
//   quitProcessGroup   {pids, name, force, pidStartTicks}  (the shape of the pending group quit)
//   revealURL          {url}
//   inspectLaunchAgent {agent} (a LaunchAgentGadget)
// A quit carries each process's start as the sample the finding was made from showed it, so that the
// quit reaches that process only.
class DiagnosticActionGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString systemImage READ systemImage)
    Q_PROPERTY(bool isDestructive READ isDestructive)
    Q_PROPERTY(QString kind READ kind)
    Q_PROPERTY(QVariantMap payload READ payload)

public:
    DiagnosticActionGadget() = default;
    DiagnosticActionGadget(const DiagnosticAction &action, const QHash<qint32, quint64> &startTicksByPID);

    QString id() const { return m_id; }
    QString title() const { return m_title; }
    QString systemImage() const { return m_systemImage; }
    bool isDestructive() const { return m_isDestructive; }
    QString kind() const { return m_kind; }
    QVariantMap payload() const { return m_payload; }

private:
    QString m_id;
    QString m_title;
    QString m_systemImage;
    bool m_isDestructive = false;
    QString m_kind;
    QVariantMap m_payload;
};

} // namespace tovrel
