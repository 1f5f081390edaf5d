#pragma once

#include <QStringView>

#include <string_view>

namespace tovrel::BundlePackages {

// Folders with these extensions are bundles: the user sees them as one item. Compared without regard to
// case, as the volumes of the original platform do.
bool isPackageExtension(QStringView extension);

// The same test on a file name as the file system stores it (the text after its last dot; a name that
// only begins with a dot has no extension).
bool isPackageName(std::string_view fileName);

} // namespace tovrel::BundlePackages
