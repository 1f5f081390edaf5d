#include "Models/AppArchitecture.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<AppArchitecture, 4> cases{AppArchitecture::universal, AppArchitecture::appleSilicon,
                                               AppArchitecture::intel, AppArchitecture::unknown};

} // namespace

QString rawValue(AppArchitecture value)
{
    switch (value) {
    case AppArchitecture::universal:
        return QStringLiteral("Universal");
    case AppArchitecture::appleSilicon:
        return QStringLiteral("Apple Silicon");
    case AppArchitecture::intel:
        return QStringLiteral("Intel (Rosetta 2)");
    case AppArchitecture::unknown:
        return QStringLiteral("Unknown");
    }
    return {};
}

template <> std::optional<AppArchitecture> fromRawValue<AppArchitecture>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const AppArchitecture>(cases), rawValue);
}

} // namespace tovrel
