#include "Services/Safety/PathSafetyGuard.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace tovrel {
namespace {

// The desktop entry, icon and metainfo are installed under the identifier the build names, and main
// gives the window the program's own identifier as its desktop file name: the task bar pairs the
// window with its entry only when both are the same.
TEST(DesktopIdentity, InstalledFilesCarryTheProgramsOwnIdentifier)
{
    EXPECT_EQ(QStringLiteral(TOVREL_APPLICATION_ID), PathSafetyGuard::builtInSelfBundleIdentifier());
}

} // namespace
} // namespace tovrel
