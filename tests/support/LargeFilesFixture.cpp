#include "support/LargeFilesFixture.h"

#include "support/QueuedEvents.h"

namespace tovrel::test {

void LargeFilesFixture::publishStaleFiles(const QList<StaleFileItem> &files)
{
    staleFiles.reply({.staleFiles = files});
    model.scanStaleFiles();
    processQueuedEvents();
}

void LargeFilesFixture::publishDuplicates(const QList<DuplicateFileGroup> &groups)
{
    duplicates.reply(groups);
    model.scanDuplicates();
    processQueuedEvents();
}

void LargeFilesFixture::publishSystemData(const QList<SystemDataItem> &items)
{
    systemData.reply(items);
    model.scanSystemData();
    processQueuedEvents();
}

} // namespace tovrel::test
