#pragma once

#include "Models/DiagnosticCard.h"

#include <QHash>
#include <QMetaType>
#include <QVariantList>

namespace tovrel {

// One finding as a row of the findings list: severity as its raw value with its label, and the
// actions as DiagnosticActionGadget values, whose quits carry the starts of `startTicksByPID` (the
// processes of the sample the finding was made from).
class DiagnosticCardGadget
{
    Q_GADGET
    Q_PROPERTY(QString id READ id)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString summary READ summary)
    Q_PROPERTY(QString plainEnglishDetail READ plainEnglishDetail)
    Q_PROPERTY(int severity READ severity)
    Q_PROPERTY(QString severityLabel READ severityLabel)
    Q_PROPERTY(QString categorySymbol READ categorySymbol)
    Q_PROPERTY(QVariantList actions READ actions)

public:
    DiagnosticCardGadget() = default;
    DiagnosticCardGadget(DiagnosticCard record, const QHash<qint32, quint64> &startTicksByPID);

    const DiagnosticCard &record() const { return m_record; }

    QString id() const { return m_record.id; }
    QString title() const { return m_record.title; }
    QString summary() const { return m_record.summary; }
    QString plainEnglishDetail() const { return m_record.plainEnglishDetail; }
    int severity() const { return rawValue(m_record.severity); }
    QString severityLabel() const { return label(m_record.severity); }
    QString categorySymbol() const { return m_record.categorySymbol; }
    QVariantList actions() const { return m_actions; }
    // Each process's start as the sample the finding was made from showed it.
    const QHash<qint32, quint64> &startTicksByPID() const { return m_startTicksByPID; }

private:
    DiagnosticCard m_record;
    QVariantList m_actions;
    QHash<qint32, quint64> m_startTicksByPID;
};

} // namespace tovrel
