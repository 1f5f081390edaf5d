/*
 * Translates a request's source to its text with a switch, and back by searching the list of
 * cases.
 */
#include "Views/Removal/RemovalRequest.h"

#include <array>

namespace tovrel {

namespace {

// The cases offered to the search: a new source has to be added here as well as to the switch, or
// its text is not recognised on the way back.
constexpr std::array<RemovalRequest::Source, 4> cases{
    RemovalRequest::Source::junk, RemovalRequest::Source::apps, RemovalRequest::Source::files,
    RemovalRequest::Source::startup};

} // namespace

QString rawValue(RemovalRequest::Source source)
{
    switch (source) {
    case RemovalRequest::Source::junk:
        return QStringLiteral("junk");
    case RemovalRequest::Source::apps:
        return QStringLiteral("apps");
    case RemovalRequest::Source::files:
        return QStringLiteral("files");
    case RemovalRequest::Source::startup:
        return QStringLiteral("startup");
    }
    return {};
}

template <> std::optional<RemovalRequest::Source> fromRawValue<RemovalRequest::Source>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const RemovalRequest::Source>(cases), rawValue);
}

} // namespace tovrel
