/*
 * Joins a formatted size and an age label into one line.
 */
#include "Views/Shelf/ShelfDetail.h"

#include "Models/ByteFormatting.h"
#include "Models/UnusedAge.h"

namespace tovrel {

QString sizeAndAge(qint64 sizeBytes, std::optional<qint64> daysUnused)
{
    // Zero days is still a count; an absent one reads "never".
    return ByteFormatting::string(sizeBytes) + QStringLiteral(", ") +
           (daysUnused ? unusedAgeLabel(*daysUnused) : QStringLiteral("never"));
}

} // namespace tovrel
