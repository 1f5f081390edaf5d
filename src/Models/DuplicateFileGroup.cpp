#include "Models/DuplicateFileGroup.h"

#include <QtNumeric>

#include <limits>

namespace tovrel {

qint64 DuplicateFileGroup::reclaimableBytes() const
{
    if (copies.size() < 2) {
        return 0;
    }
    qint64 product = 0;
    if (qMulOverflow(fileSizeBytes, static_cast<qint64>(copies.size() - 1), &product)) {
        return std::numeric_limits<qint64>::max();
    }
    return product;
}

size_t qHash(const DuplicateFileGroup &group, size_t seed)
{
    return qHashMulti(seed, group.id, group.sha256, group.fileSizeBytes, group.copies);
}

} // namespace tovrel
