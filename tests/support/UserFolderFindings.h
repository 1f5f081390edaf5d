#pragma once

#include "Models/DuplicateFileGroup.h"
#include "Models/StaleScanResult.h"
#include "Models/SystemDataItem.h"
#include "support/QtPrinting.h"

#include <QList>

#include <gtest/gtest.h>

namespace tovrel::test {

// What the three scans of the user's folders find together.
struct UserFolderFindings
{
    StaleScanResult staleFiles;
    QList<DuplicateFileGroup> duplicates;
    QList<SystemDataItem> systemData;
};

// The same findings, whatever the scans took.
inline void expectSameFindings(const UserFolderFindings &found, const UserFolderFindings &expected)
{
    EXPECT_EQ(found.staleFiles.staleFiles, expected.staleFiles.staleFiles);
    EXPECT_EQ(found.staleFiles.scannedFileCount, expected.staleFiles.scannedFileCount);
    EXPECT_EQ(found.staleFiles.permissionSkippedCount, expected.staleFiles.permissionSkippedCount);
    EXPECT_EQ(found.duplicates, expected.duplicates);
    EXPECT_EQ(found.systemData, expected.systemData);
}

} // namespace tovrel::test
