#pragma once

#include "Models/DiagnosticCard.h"
#include "Views/Theme/DS.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace tovrel {

// One finding of the activity sheet with the look of its severity. Its fixes are {title, symbol,
// isDestructive} by position: a new analysis that brings the same fixes gives an equal list, so their
// buttons stay.
class FindingCard
{
    Q_GADGET
    // The identity; QML reserves "id" for its own names.
    Q_PROPERTY(QString key READ key)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString summary READ summary)
    Q_PROPERTY(QString detail READ detail)
    Q_PROPERTY(QString symbol READ symbol)
    Q_PROPERTY(QString severityLabel READ severityLabel)
    // A BadgeTone::Tone.
    Q_PROPERTY(int severityTone READ severityTone)
    Q_PROPERTY(QColor severityColor READ severityColor)
    Q_PROPERTY(QVariantList fixes READ fixes)

public:
    FindingCard() = default;
    FindingCard(const DiagnosticCard &card, QColor severityColor);

    QString key() const { return m_card.id; }
    QString title() const { return m_card.title; }
    QString summary() const { return m_card.summary; }
    QString detail() const { return m_card.plainEnglishDetail; }
    QString symbol() const { return m_card.categorySymbol; }
    QString severityLabel() const { return label(m_card.severity); }
    int severityTone() const;
    QColor severityColor() const { return m_severityColor; }
    QVariantList fixes() const;

private:
    DiagnosticCard m_card;
    QColor m_severityColor;
};

QList<FindingCard> findingCards(const QList<DiagnosticCard> &cards, const DSColors &colors);

} // namespace tovrel
