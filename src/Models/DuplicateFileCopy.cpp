#include "Models/DuplicateFileCopy.h"

namespace tovrel {

size_t qHash(const DuplicateFileCopy &copy, size_t seed)
{
    return qHashMulti(seed, copy.id, copy.url, copy.name, copy.parentDirectoryName, copy.sizeBytes,
                      copy.modifiedDate.value_or(QDateTime()), copy.isSuggestedOriginal, copy.isSelected);
}

} // namespace tovrel
