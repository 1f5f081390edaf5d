/*
 * Pairs each analysis card with the badge tone, colour and fix list of its look. findingCards
 * settles the colour through DSColors when the list is built, while tone and fixes are derived
 * from the stored card on each read.
 */
#include "Views/Diagnostics/FindingCard.h"

#include "Views/Theme/BadgeTone.h"

#include <QVariantMap>

namespace tovrel {

FindingCard::FindingCard(const DiagnosticCard &card, QColor severityColor)
    : m_card(card), m_severityColor(severityColor)
{}

int FindingCard::severityTone() const
{
    return BadgeTone::forSeverity(m_card.severity);
}

QVariantList FindingCard::fixes() const
{
    QVariantList fixes;
    // Keeps the order of m_card.actions, so a fix's position is also the index of its action.
    for (const DiagnosticAction &action : m_card.actions) {
        fixes.append(QVariantMap{{QStringLiteral("title"), action.title},
                                 {QStringLiteral("symbol"), action.systemImage},
                                 {QStringLiteral("isDestructive"), action.isDestructive}});
    }
    return fixes;
}

QList<FindingCard> findingCards(const QList<DiagnosticCard> &cards, const DSColors &colors)
{
    QList<FindingCard> shown;
    for (const DiagnosticCard &card : cards) {
        shown.append(FindingCard(card, colors.forSeverity(rawValue(card.severity))));
    }
    return shown;
}

} // namespace tovrel
