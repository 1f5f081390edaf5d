#include "Platform/Subfolders.h"

#include "Platform/DirectoryReading.h"
#include "Platform/FileDescriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace tovrel {

SubfolderListing listSubfolders(const QString &folder, std::stop_token stop, const OpenAtFunction &open)
{
    SubfolderListing result;
    const std::string path = DirectoryReading::nativePath(folder);
    const int descriptor = DirectoryReading::openDirectory(open, AT_FDCWD, path.c_str(), 0);
    if (descriptor < 0) {
        result.error = errno;
        return result;
    }
    const FileDescriptor directory(descriptor);
    std::vector<char> buffer;
    DirectoryReading::Listing listing;
    result.error = DirectoryReading::list(directory.get(), false, buffer, listing);
    for (std::size_t index = 0; index < listing.size() && !stop.stop_requested(); ++index) {
        const char *name = listing.name(index);
        struct stat status;
        if (DirectoryReading::isDecodable(name) &&
            ::fstatat(directory.get(), name, &status, AT_NO_AUTOMOUNT) == 0 && S_ISDIR(status.st_mode)) {
            result.names.append(QString::fromUtf8(name));
        }
    }
    return result;
}

} // namespace tovrel
