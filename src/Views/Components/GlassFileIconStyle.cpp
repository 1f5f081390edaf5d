/*
 * Chooses a symbol and two colours for a path by trying the file type filters in turn.
 */
#include "Views/Components/GlassFileIconStyle.h"

#include "ViewModels/StaleFileTypeFilter.h"

#include <array>
#include <utility>

namespace tovrel {

GlassFileIconStyle GlassFileIconStyle::forPath(const QString &path)
{
    static const std::array<std::pair<StaleFileTypeFilter, GlassFileIconStyle>, 5> styles{{
        {StaleFileTypeFilter::videos, {QStringLiteral("play.fill"), 0x70AEFF, 0x2FC4EC}},
        {StaleFileTypeFilter::archives, {QStringLiteral("archivebox.fill"), 0xA88CFF, 0x4F6CF7}},
        {StaleFileTypeFilter::installers, {QStringLiteral("opticaldisc.fill"), 0x70AEFF, 0x7B5CF5}},
        {StaleFileTypeFilter::audio, {QStringLiteral("music.note"), 0xC08CFF, 0x7B5CF5}},
        {StaleFileTypeFilter::documents, {QStringLiteral("text.alignleft"), 0x6FD9FF, 0x4A78F5}},
    }};
    // The order of the table decides: a path that matches two filters gets the style listed first.
    for (const auto &[filter, style] : styles) {
        if (matches(filter, path)) {
            return style;
        }
    }
    // A path that matches no filter gets the plain document.
    return {QStringLiteral("doc.fill"), 0x8FC8FF, 0x5B7CF7};
}

} // namespace tovrel
