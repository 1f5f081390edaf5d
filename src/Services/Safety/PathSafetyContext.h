#pragma once

#include "Models/LeftoverCategory.h"

#include <QStringList>

#include <variant>

namespace tovrel {

// A leftover of an application in the library folder of its category.
struct AppUninstallerLeftoverContext
{
    LeftoverCategory category;
};

// A large or duplicate file; the folders the user added to the file scans.
struct StaleFileContext
{
    QStringList customAllowedRoots;
};

// An application bundle.
struct AppUninstallerBundleContext
{
};

// A System Data item.
struct SystemDataCulpritContext
{
};

// The property list of a user launch agent.
struct UserLaunchAgentContext
{
};

// The kind of removal a location is judged for.
using PathSafetyContext =
    std::variant<AppUninstallerLeftoverContext, StaleFileContext, AppUninstallerBundleContext,
                 SystemDataCulpritContext, UserLaunchAgentContext>;

} // namespace tovrel
