/*
 * Sorts file paths into types by their extension and maps each type to its title and back. The
 * extension lists are the single source for matching: a listed type looks in its own list, and
 * `other` accepts what none of them holds. A new type therefore has to be added to both case
 * tables, to the titles and to the extension switch.
 */
#include "ViewModels/StaleFileTypeFilter.h"

#include "Models/PathComponents.h"

#include <array>

namespace tovrel {

namespace {

// Declaration order, which is also the order of the titles from rawValueOptions.
constexpr std::array<StaleFileTypeFilter, 7> cases{
    StaleFileTypeFilter::all,      StaleFileTypeFilter::videos, StaleFileTypeFilter::installers,
    StaleFileTypeFilter::archives, StaleFileTypeFilter::audio,  StaleFileTypeFilter::documents,
    StaleFileTypeFilter::other};

// The five listed types, in the order `other` tests them.
constexpr std::array<StaleFileTypeFilter, 5> listedTypes{
    StaleFileTypeFilter::videos, StaleFileTypeFilter::installers, StaleFileTypeFilter::archives,
    StaleFileTypeFilter::audio, StaleFileTypeFilter::documents};

} // namespace

QString rawValue(StaleFileTypeFilter value)
{
    switch (value) {
    case StaleFileTypeFilter::all:
        return QStringLiteral("All Types");
    case StaleFileTypeFilter::videos:
        return QStringLiteral("Videos");
    case StaleFileTypeFilter::installers:
        return QStringLiteral("Installers");
    case StaleFileTypeFilter::archives:
        return QStringLiteral("Archives");
    case StaleFileTypeFilter::audio:
        return QStringLiteral("Audio");
    case StaleFileTypeFilter::documents:
        return QStringLiteral("Docs & PDFs");
    case StaleFileTypeFilter::other:
        return QStringLiteral("Other");
    }
    return {};
}

template <> std::optional<StaleFileTypeFilter> fromRawValue<StaleFileTypeFilter>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const StaleFileTypeFilter>(cases), rawValue);
}

template <> std::span<const StaleFileTypeFilter> allCases<StaleFileTypeFilter>()
{
    return cases;
}

const QStringList &extensions(StaleFileTypeFilter filter)
{
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid and matching many files builds no list again. The entries are lower case because the
    // path's extension is lower-cased before the lookup. No extension stands in two lists, so a
    // file belongs to one type at most.
    static const QStringList none;
    static const QStringList videos{"mp4", "mov", "mkv", "avi", "m4v", "webm", "wmv"};
    static const QStringList installers{"dmg", "pkg", "iso", "app"};
    static const QStringList archives{"zip", "tar", "gz", "tgz", "7z", "rar", "xz", "bz2"};
    static const QStringList audio{"mp3", "wav", "flac", "aac", "m4a", "aiff", "ogg"};
    static const QStringList documents{"pdf",  "doc", "docx",    "ppt", "pptx", "xls",
                                       "xlsx", "csv", "parquet", "sql", "db",   "sqlite"};
    switch (filter) {
    case StaleFileTypeFilter::videos:
        return videos;
    case StaleFileTypeFilter::installers:
        return installers;
    case StaleFileTypeFilter::archives:
        return archives;
    case StaleFileTypeFilter::audio:
        return audio;
    case StaleFileTypeFilter::documents:
        return documents;
    case StaleFileTypeFilter::all:
    case StaleFileTypeFilter::other:
        break;
    }
    // An empty list contains nothing, so `all` and `other` have to be decided in matches before
    // this lookup.
    return none;
}

bool matches(StaleFileTypeFilter filter, const QString &path)
{
    // The extension is read only for a type: "all" is asked for thousands of files at every rebuild.
    switch (filter) {
    case StaleFileTypeFilter::all:
        return true;
    case StaleFileTypeFilter::other: {
        // Read once and then tested against all five lists: "mp4" stops at videos with false,
        // while "txt" passes every list and counts as other.
        const QString extension = lowerCasedExtension(path);
        for (const StaleFileTypeFilter listed : listedTypes) {
            if (extensions(listed).contains(extension)) {
                return false;
            }
        }
        return true;
    }
    // The five listed types end up here.
    default:
        return extensions(filter).contains(lowerCasedExtension(path));
    }
}

} // namespace tovrel
