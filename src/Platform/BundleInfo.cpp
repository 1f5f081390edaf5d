#include "Platform/BundleInfo.h"

#include "Platform/PropertyListReader.h"

namespace tovrel::BundleInfo {

QVariantMap read(const ConfinedFolder &bundle)
{
    const FileDescriptor file = bundle.openRegularFile(QStringLiteral("Contents/Info.plist"));
    if (!file.isValid())
        return {};
    return PropertyListReader::readDictionaryFrom(file.get()).value_or(QVariantMap());
}

} // namespace tovrel::BundleInfo
