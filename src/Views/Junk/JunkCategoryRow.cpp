/*
 * Turns one category summary into the texts its switch shows and a screen reader speaks. Names and
 * notes are fixed by category, the size is formatted from the summary's bytes, and the accessible
 * name is joined from these three.
 */
#include "Views/Junk/JunkCategoryRow.h"

#include "Models/ByteFormatting.h"

namespace tovrel {

JunkCategoryRow::JunkCategoryRow(const SystemDataCategorySummary &summary) : m_summary(summary) {}

QString JunkCategoryRow::shortName() const
{
    switch (m_summary.category) {
    case SystemDataCategory::userCaches:
        return QStringLiteral("App caches");
    case SystemDataCategory::oldInstallers:
        return QStringLiteral("Old installers");
    case SystemDataCategory::xcodeDerivedData:
        return QStringLiteral("Xcode leftovers");
    case SystemDataCategory::developerCaches:
        return QStringLiteral("Developer caches");
    case SystemDataCategory::iosBackups:
        return QStringLiteral("iPhone and iPad backups");
    }
    // A value that matches no case gets an empty name.
    return {};
}

QString JunkCategoryRow::note() const
{
    switch (m_summary.category) {
    case SystemDataCategory::oldInstallers:
        return QStringLiteral("Disk images and archives you may be done with.");
    case SystemDataCategory::iosBackups:
        return QStringLiteral("Not counted. Check you have another copy.");
    // Named one by one instead of under a default, so that a compiler's switch warning can point
    // out a category added later.
    case SystemDataCategory::userCaches:
    case SystemDataCategory::xcodeDerivedData:
    case SystemDataCategory::developerCaches:
        break;
    }
    return {};
}

QString JunkCategoryRow::sizeText() const
{
    return ByteFormatting::string(m_summary.totalBytes);
}

QString JunkCategoryRow::accessibleName() const
{
    // The note stands under the name on screen, and a screen reader reads only this.
    const QString name = shortName() + QStringLiteral(", ") + sizeText();
    const QString shownNote = note();
    // Without a note the name ends at the size, with no trailing period.
    return shownNote.isEmpty() ? name : name + QStringLiteral(". ") + shownNote;
}

} // namespace tovrel
