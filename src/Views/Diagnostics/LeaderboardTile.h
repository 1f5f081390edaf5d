#pragma once

#include "Models/ProcessGroupItem.h"
#include "Models/ProcessItem.h"
#include "Views/Theme/DS.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

#include <variant>

namespace tovrel {

// One entry of a leaderboard: an application group, or a single process on the RAM board by PID.
// Its Quit raises the prompt for exactly what the tile shows, with the members' starts from the sample
// the tile was made from.
class LeaderboardTile
{
    Q_GADGET
    // The identity; QML reserves "id" for its own names.
    Q_PROPERTY(QString key READ key)
    Q_PROPERTY(QString iconPath READ revealPath)
    Q_PROPERTY(QString title READ title)
    Q_PROPERTY(QString subtitle READ subtitle)
    Q_PROPERTY(QString pillText READ pillText)
    Q_PROPERTY(QString metricText READ metricText)
    Q_PROPERTY(QString secondaryMetric READ secondaryMetric)
    Q_PROPERTY(double barFraction READ barFraction)
    Q_PROPERTY(QColor barColor READ barColor)
    Q_PROPERTY(bool canQuit READ canQuit)
    Q_PROPERTY(QString revealAccessibleName READ revealAccessibleName)
    Q_PROPERTY(QString quitAccessibleName READ quitAccessibleName)

public:
    struct Figures
    {
        QString metricText;
        QString secondaryMetric; // empty: none
        double barFraction = 0;
        QColor barColor;
    };

    LeaderboardTile() = default;
    LeaderboardTile(ProcessGroupItem group, Figures figures);
    LeaderboardTile(ProcessItem process, Figures figures);

    QString key() const { return m_key; }
    // The key of the tile a record makes.
    static QString keyOf(const ProcessGroupItem &group) { return group.id; }
    static QString keyOf(const ProcessItem &process);
    QString revealPath() const;
    QString title() const { return m_title; }
    QString subtitle() const;
    QString pillText() const;
    QString metricText() const { return m_figures.metricText; }
    QString secondaryMetric() const { return m_figures.secondaryMetric; }
    double barFraction() const { return m_figures.barFraction; }
    QColor barColor() const { return m_figures.barColor; }
    bool canQuit() const;
    QString revealAccessibleName() const { return QStringLiteral("Reveal ") + m_title; }
    QString quitAccessibleName() const { return QStringLiteral("Quit ") + m_title; }

    // The pending value of a clean quit of what the tile shows: a group quit or a single quit.
    QVariant quitPrompt() const;
    // Whether the tile stands for a group (its quit is a group quit).
    bool isGroup() const { return std::holds_alternative<ProcessGroupItem>(m_record); }

private:
    std::variant<ProcessGroupItem, ProcessItem> m_record;
    QString m_key;
    QString m_title;
    Figures m_figures;
};

// "Highest CPU Usage": groups by total processor share, the bars against 100 % or the leader above it
// (the largest, wherever a held order shows it).
QList<LeaderboardTile> cpuLeaderboardTiles(const QList<ProcessGroupItem> &groups, const DSColors &colors);
// "Highest RAM Usage" by app: the bars against the leader, the colour from the share of physical memory.
QList<LeaderboardTile> ramGroupTiles(const QList<ProcessGroupItem> &groups, quint64 physicalBytes,
                                     const DSColors &colors);
// "Highest RAM Usage" by single PID.
QList<LeaderboardTile> ramProcessTiles(const QList<ProcessItem> &processes, quint64 physicalBytes,
                                       const DSColors &colors);

} // namespace tovrel
