// Property lists, XML or binary, as an application bundle or a launch agent holds them.
#include "FuzzInput.h"

#include "Platform/PropertyListReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    tovrel::PropertyListReader::parseDictionary(tovrel::fuzz::bytes(data, size));
    return 0;
}
