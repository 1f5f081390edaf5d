#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The item shelf's layout and texts, from its items, selection and width; ShelfView.qml binds these.
class ShelfRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int tileWidth MEMBER tileWidth CONSTANT)
    Q_PROPERTY(int tileHeight MEMBER tileHeight CONSTANT)
    Q_PROPERTY(int columnSpacing MEMBER columnSpacing CONSTANT)
    Q_PROPERTY(int rowSpacing MEMBER rowSpacing CONSTANT)
    Q_PROPERTY(int gridPadding MEMBER gridPadding CONSTANT)
    Q_PROPERTY(int enteringTime MEMBER enteringTime CONSTANT)

public:
    static constexpr int tileWidth = 150;
    static constexpr int tileHeight = 172;
    static constexpr int columnSpacing = 12;
    static constexpr int rowSpacing = 8;
    // Above and below the tiles, inside the scrolling area.
    static constexpr int gridPadding = 16;
    // How long after the shelf appears its tiles stop entering one after another, ms.
    static constexpr int enteringTime = 900;

    using QObject::QObject;

    // Fewer columns for a few items, so they stay together; at least 2 once there are 2 items.
    Q_INVOKABLE static int columns(int count, qreal width);
    // The height the tiles need in `columns` columns, with the padding above and below.
    Q_INVOKABLE static int gridHeight(int count, int columns);
    // The height of the grid shown in `available` points: all of it, less what would show of a row that
    // does not fit in a way that reads as a finished tile without its name or cuts a line of text. Such a
    // row shows its pictures with the first line of their names, or its pictures cut through.
    Q_INVOKABLE static qreal shownGridHeight(qreal available);
    // The fonts of a tile's name and detail, which the rule above measures.
    Q_INVOKABLE static QFont nameFont();
    Q_INVOKABLE static QFont detailFont();
    // When the tile at `index` of a newly shown shelf springs in, in ms; −1 when it shows at once.
    Q_INVOKABLE static int entranceDelay(int index, bool hasEntered, bool reduceMotion);

    Q_INVOKABLE static QString removeTitle(int selectedCount, qint64 selectedBytes, bool isPreparing,
                                           const QString &preparingText);
    Q_INVOKABLE static bool isRemoveEnabled(int selectedCount, bool isPreparing);
    Q_INVOKABLE static QString selectAllTitle(int selectedCount, int count);
    Q_INVOKABLE static QString tileAccessibleName(const QString &name, const QString &detail);
};

} // namespace tovrel
