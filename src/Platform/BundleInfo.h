#pragma once

#include "Platform/ConfinedFolder.h"

#include <QVariantMap>

namespace tovrel::BundleInfo {

// The information property list of a bundle ("Contents/Info.plist"), read beneath the bundle without
// following any link; empty when it is missing, a link, not a regular file or not a readable dictionary.
QVariantMap read(const ConfinedFolder &bundle);

} // namespace tovrel::BundleInfo
