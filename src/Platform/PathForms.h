#pragma once

#include <QString>

namespace tovrel::PathForms {

// "." and ".." removed lexically, duplicate and trailing "/" removed; "/" stays "/". Input is absolute.
QString standardized(const QString &path);

// Every symbolic link on the way followed, component by component, also a dangling one (the unresolved
// rest kept); stops after 40 links (a loop), keeping what it has.
QString resolved(const QString &path);

// The bytes of path text this thread has handed the kernel so far to resolve paths: what a resolution
// costs, which grows with the depth of the path and never with its square.
quint64 pathBytesLookedUp();

} // namespace tovrel::PathForms
