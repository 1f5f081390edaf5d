/*
 * Checks that a stale file's type is decided from its path, with one specific type for each file,
 * and that the raw values serve as menu titles and convert back.
 */
#include "ViewModels/StaleFileTypeFilter.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

struct TypeCase
{
    const char *path;
    StaleFileTypeFilter type;
};

TEST(StaleFileTypeFilterTest, EachFileBelongsToAllAndToExactlyOneOtherFilter)
{
    // Upper-case MP4 still counts as a video, while a file named only ".mp4" is a hidden file
    // without an extension and falls under other.
    const TypeCase cases[] = {
        {"/h/Movies/Movie.MP4", StaleFileTypeFilter::videos},
        {"/h/Downloads/Tool.app", StaleFileTypeFilter::installers},
        {"/h/Downloads/backup.tar.gz", StaleFileTypeFilter::archives},
        {"/h/Music/song.m4a", StaleFileTypeFilter::audio},
        {"/h/Documents/data.parquet", StaleFileTypeFilter::documents},
        {"/h/Documents/README", StaleFileTypeFilter::other},
        {"/h/Documents/.mp4", StaleFileTypeFilter::other},
        {"/h/Documents/notes.txt", StaleFileTypeFilter::other},
    };
    for (const TypeCase &each : cases) {
        // Trying every filter on each path also catches a file claimed by two types.
        for (const StaleFileTypeFilter filter : allCases<StaleFileTypeFilter>()) {
            const bool expected = filter == StaleFileTypeFilter::all || filter == each.type;
            EXPECT_EQ(matches(filter, QString::fromUtf8(each.path)), expected)
                << each.path << " with " << rawValue(filter).toStdString();
        }
    }
}

TEST(StaleFileTypeFilterTest, RawValuesAreTheMenuTitlesInOrder)
{
    QStringList titles;
    for (const StaleFileTypeFilter filter : allCases<StaleFileTypeFilter>()) {
        titles << rawValue(filter);
        EXPECT_EQ(fromRawValue<StaleFileTypeFilter>(rawValue(filter)), filter);
    }
    EXPECT_EQ(titles, QStringList({"All Types", "Videos", "Installers", "Archives", "Audio", "Docs & PDFs",
                                   "Other"}));
    // Conversion is case-sensitive: "Videos" is a raw value, "videos" is not.
    EXPECT_FALSE(fromRawValue<StaleFileTypeFilter>(u"videos").has_value());
}

} // namespace
} // namespace tovrel
