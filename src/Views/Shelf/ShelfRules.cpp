/*
 * Works out the shelf's column count, heights, entrance delays and texts from plain values,
 * without stored state. The visible height depends on the same fonts that are offered for a tile's
 * name and detail, so changing either font also moves the points where a row is cut.
 */
#include "Views/Shelf/ShelfRules.h"

#include "Models/ByteFormatting.h"
#include "Views/Theme/SystemStyle.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace tovrel {

int ShelfRules::columns(int count, qreal width)
{
    if (count <= 0) {
        return 1;
    }
    // A width of 1000 gives trunc(952 / 162) = 5.
    const qreal fitting = std::trunc((width - 48) / (tileWidth + columnSpacing));
    // The cap comes before the cast, because converting a double too large for int is undefined. A
    // NaN width fails the comparison and gives 2.
    const int widest = fitting > 2 ? static_cast<int>(std::min(fitting, 1000.0)) : 2;
    // With room for 5 columns, 3 items get 3 columns, 8 items get 4 and 10 items get 5.
    if (count <= 6) {
        return std::min(widest, count);
    }
    if (count <= 8) {
        return std::min(widest, 4);
    }
    if (count <= 10) {
        return std::min(widest, 5);
    }
    return std::min(widest, 8);
}

int ShelfRules::gridHeight(int count, int columns)
{
    // Rounds up: 7 items in 3 columns need (7 + 2) / 3 = 3 rows, so the height is 3 * 180 + 32 =
    // 572. Without items or columns only the padding remains.
    const int rows = count > 0 && columns > 0 ? (count + columns - 1) / columns : 0;
    return rows * (tileHeight + rowSpacing) + 2 * gridPadding;
}

qreal ShelfRules::shownGridHeight(qreal available)
{
    // Down a tile: 14 points of padding, the picture (84 and 8 below it), 2 of spacing, then the name's
    // one or two lines, 2 of spacing and the detail.
    constexpr qreal pictureMiddle = 14 + 84 / 2.0;
    constexpr qreal nameTop = 14 + 84 + 8 + 2;
    const qreal nameLine = QFontMetricsF(nameFont()).height();
    const qreal firstLineEnd = nameTop + nameLine;
    // Measured for a name of two lines, the tallest text a tile can hold.
    const qreal textEnd = nameTop + 2 * nameLine + 2 + QFontMetricsF(detailFont()).height();
    // How far the bottom edge reaches into its row, counting the spacing below a tile as part of
    // it. For 460 available this is 444 mod 180 = 84, past the picture's middle at 56 but above
    // the name, so 460 − 28 = 432 is returned.
    const qreal intoRow = std::fmod(std::max(available - gridPadding, 0.0), tileHeight + rowSpacing);
    if (intoRow >= textEnd) {
        return available;
    }
    if (intoRow >= firstLineEnd) {
        return available - (intoRow - firstLineEnd);
    }
    if (intoRow > pictureMiddle) {
        return available - (intoRow - pictureMiddle);
    }
    return available;
}

QFont ShelfRules::nameFont()
{
    return SystemStyle::font(14, QFont::DemiBold);
}

QFont ShelfRules::detailFont()
{
    return SystemStyle::font(13, QFont::Normal);
}

int ShelfRules::entranceDelay(int index, bool hasEntered, bool reduceMotion)
{
    if (hasEntered || reduceMotion) {
        return -1;
    }
    // Tiles follow each other by 30 ms up to index 16: index 5 waits 150 ms, index 40 waits 480
    // ms.
    return std::clamp(index, 0, 16) * 30;
}

QString ShelfRules::removeTitle(int selectedCount, qint64 selectedBytes, bool isPreparing,
                                const QString &preparingText)
{
    // Preparing comes first, so its text shows whatever the selection is.
    if (isPreparing) {
        return preparingText;
    }
    if (selectedCount == 0) {
        return QStringLiteral("Select something to remove");
    }
    return QStringLiteral("Remove ") + QString::number(selectedCount) + QStringLiteral(", free ") +
           ByteFormatting::string(selectedBytes);
}

bool ShelfRules::isRemoveEnabled(int selectedCount, bool isPreparing)
{
    return selectedCount > 0 && !isPreparing;
}

QString ShelfRules::selectAllTitle(int selectedCount, int count)
{
    return selectedCount == count ? QStringLiteral("Select none") : QStringLiteral("Select all");
}

QString ShelfRules::tileAccessibleName(const QString &name, const QString &detail)
{
    return name + QStringLiteral(", ") + detail;
}

} // namespace tovrel
