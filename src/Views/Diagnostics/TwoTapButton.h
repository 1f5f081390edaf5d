#pragma once

#include <QString>

namespace tovrel::TwoTapButton {

// A destructive row button acts on its second tap: the first arms the row, which then reads "Confirm".
inline QString text(bool isArmed, const QString &idleText)
{
    return isArmed ? QStringLiteral("Confirm") : idleText;
}

// Every row shows the same word, so the accessible name adds the row's own: "Confirm Builder".
inline QString accessibleName(const QString &text, const QString &rowName)
{
    return text + QLatin1Char(' ') + rowName;
}

} // namespace tovrel::TwoTapButton
