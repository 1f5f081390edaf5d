#include "Models/SystemDataCategory.h"

#include <array>

namespace tovrel {

namespace {

constexpr std::array<SystemDataCategory, 5> cases{
    SystemDataCategory::userCaches, SystemDataCategory::oldInstallers, SystemDataCategory::xcodeDerivedData,
    SystemDataCategory::developerCaches, SystemDataCategory::iosBackups};

} // namespace

QString rawValue(SystemDataCategory value)
{
    switch (value) {
    case SystemDataCategory::userCaches:
        return QStringLiteral("User App Caches");
    case SystemDataCategory::oldInstallers:
        return QStringLiteral("Installer Archives (.dmg / .pkg / .zip)");
    case SystemDataCategory::xcodeDerivedData:
        return QStringLiteral("Xcode DerivedData");
    case SystemDataCategory::developerCaches:
        return QStringLiteral("Developer & Package Caches");
    case SystemDataCategory::iosBackups:
        return QStringLiteral("iOS / iPadOS Device Backups");
    }
    return {};
}

template <> std::optional<SystemDataCategory> fromRawValue<SystemDataCategory>(QStringView rawValue)
{
    return caseWithRawValue(std::span<const SystemDataCategory>(cases), rawValue);
}

template <> std::span<const SystemDataCategory> allCases<SystemDataCategory>()
{
    return cases;
}

QString description(SystemDataCategory category)
{
    switch (category) {
    case SystemDataCategory::userCaches:
        return QStringLiteral(
            "Non-system caches in ~/Library/Caches. Apps safely rebuild active caches when relaunched.");
    case SystemDataCategory::oldInstallers:
        return QStringLiteral("Installers unused for 3 months or more, and old zip files in Downloads.");
    case SystemDataCategory::xcodeDerivedData:
        return QStringLiteral("Intermediate Xcode build artifacts in ~/Library/Developer/Xcode/DerivedData. "
                              "Rebuilt automatically on next build.");
    case SystemDataCategory::developerCaches:
        return QStringLiteral("Safe package & simulator caches (Homebrew, CoreSimulator Caches, Xcode "
                              "DeviceSupport, npm, pip, Yarn, Cargo, Gradle).");
    case SystemDataCategory::iosBackups:
        return QStringLiteral("Local iPhone/iPad backups in ~/Library/Application Support/MobileSync/Backup. "
                              "Review carefully before trashing.");
    }
    return {};
}

} // namespace tovrel
