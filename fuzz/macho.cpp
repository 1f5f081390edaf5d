// The start of an executable, read as the application scanner reads it.
#include "FuzzInput.h"

#include "Platform/MachOArchitectureReader.h"

#include <algorithm>
#include <limits>

using namespace tovrel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray file = fuzz::bytes(data, size);
    const QByteArrayView header =
        QByteArrayView(file).first(std::min(file.size(), MachOArchitectureReader::headerPrefixLimit));
    MachOArchitectureReader::architecturesInHeader(header, file.size());
    // The same header at the start of a far longer file: every slice passes the length check.
    MachOArchitectureReader::architecturesInHeader(header, std::numeric_limits<qint64>::max());
    return 0;
}
