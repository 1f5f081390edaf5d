/*
 * Builds a dock button from a section and a byte total; one badge text feeds both the visible
 * badge and the accessible description, so the two agree.
 */
#include "Views/Workspace/DockEntry.h"

#include "Models/ByteFormatting.h"

namespace tovrel {

DockEntry DockEntry::of(NavigationSection section, qint64 waitingBytes)
{
    const std::optional<QString> badge = badgeText(waitingBytes);
    return {
        .section = rawValue(section),
        .title = tovrel::title(section),
        .icon = tovrel::icon(section),
        .frameKey = section == NavigationSection::junk ? QStringLiteral("bin") : rawValue(section),
        .badge = badge.value_or(QString()),
        .accessibleDescription = badge ? *badge + QStringLiteral(" to review") : QString(),
    };
}

std::optional<QString> badgeText(qint64 waitingBytes)
{
    // Totals of 0 or below give no badge; 1 is the first that does.
    if (waitingBytes < 1) {
        return std::nullopt;
    }
    return ByteFormatting::string(waitingBytes);
}

} // namespace tovrel
