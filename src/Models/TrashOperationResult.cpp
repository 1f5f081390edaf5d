#include "Models/TrashOperationResult.h"

#include <limits>

namespace tovrel {

TrashOperationResult operator+(TrashOperationResult left, const TrashOperationResult &right)
{
    left.trashedURLs += right.trashedURLs;
    left.restorable += right.restorable;
    left.failures += right.failures;
    if (__builtin_add_overflow(left.freedBytes, right.freedBytes, &left.freedBytes))
        left.freedBytes =
            right.freedBytes > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return left;
}

} // namespace tovrel
