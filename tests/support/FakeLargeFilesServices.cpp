#include "support/FakeLargeFilesServices.h"

namespace tovrel::test {

LargeFilesSeams FakeLargeFilesServices::seams()
{
    return {.scanStaleFiles = staleFiles.seam(&calls, QStringLiteral("stale")),
            .scanDuplicates = duplicates.seam(&calls, QStringLiteral("duplicates")),
            .scanSystemDataCulprits = systemData.seam(&calls, QStringLiteral("systemData")),
            .moveToTrash = moveToTrash.seam(&calls, QStringLiteral("move"))};
}

} // namespace tovrel::test
