#pragma once

#include "ViewModels/LargeFilesSeams.h"
#include "support/FakeSeam.h"

#include <QStringList>

namespace tovrel::test {

// The services of the large-files view model as fakes that answer at once unless held; `calls` logs
// which were asked, in order ("stale", "duplicates", "systemData", "move").
struct FakeLargeFilesServices
{
    LargeFilesSeams seams();

    FakeSeam<StaleScanResult, QStringList, qint64, qint64, QDateTime, std::stop_token> staleFiles;
    FakeSeam<QList<DuplicateFileGroup>, QStringList, qint64, std::stop_token> duplicates;
    FakeSeam<QList<SystemDataItem>, QStringList, qint64, qint64, std::stop_token> systemData;
    FakeSeam<TrashOperationResult, QList<TrashOperationItem>> moveToTrash;
    QStringList calls;
};

} // namespace tovrel::test
