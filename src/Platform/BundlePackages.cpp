#include "Platform/BundlePackages.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace tovrel::BundlePackages {

namespace {

// Lower case, without the dot.
constexpr std::string_view packageExtensions[] = {
    "app",           "appex",        "band",
    "bundle",        "component",    "docset",
    "dsym",          "fcpbundle",    "framework",
    "imovielibrary", "kext",         "key",
    "logicx",        "mdimporter",   "mpkg",
    "numbers",       "pages",        "photoslibrary",
    "playground",    "plugin",       "pkg",
    "prefpane",      "qlgenerator",  "rtfd",
    "saver",         "sparsebundle", "systemextension",
    "theater",       "vst",          "vst3",
    "wdgt",          "xcarchive",    "xpc",
};

bool equalsIgnoringAsciiCase(std::string_view lowerCase, std::string_view text)
{
    return lowerCase.size() == text.size() &&
           std::equal(lowerCase.begin(), lowerCase.end(), text.begin(), [](char expected, char actual) {
               const char folded = (actual >= 'A' && actual <= 'Z') ? char(actual - 'A' + 'a') : actual;
               return expected == folded;
           });
}

bool isListed(std::string_view extension)
{
    return std::any_of(
        std::begin(packageExtensions), std::end(packageExtensions),
        [extension](std::string_view listed) { return equalsIgnoringAsciiCase(listed, extension); });
}

} // namespace

bool isPackageExtension(QStringView extension)
{
    if (extension.startsWith(QLatin1Char('.'))) {
        extension = extension.mid(1);
    }
    return std::any_of(std::begin(packageExtensions), std::end(packageExtensions),
                       [extension](std::string_view listed) {
                           return extension.compare(QLatin1String(listed.data(), qsizetype(listed.size())),
                                                    Qt::CaseInsensitive) == 0;
                       });
}

bool isPackageName(std::string_view fileName)
{
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) {
        return false;
    }
    return isListed(fileName.substr(dot + 1));
}

} // namespace tovrel::BundlePackages
