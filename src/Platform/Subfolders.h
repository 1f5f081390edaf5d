#pragma once

#include "Platform/NoAccessTimeOpen.h"

#include <QStringList>

#include <stop_token>

namespace tovrel {

// The folders one folder holds, as a folder chooser lists them: the names of its subfolders and of its
// links to folders, hidden ones left out, in the order the directory gives them; or why it could not be read.
struct SubfolderListing
{
    QStringList names;
    int error = 0; // 0, or the errno that ended opening or reading the folder (the names read are kept)

    bool operator==(const SubfolderListing &) const = default;
};

// Lists `folder` without touching its access date, with one status read per entry (links followed, mount
// points left unmounted). A name that is not valid UTF-8 is left out: its path as text would name nothing.
// Stopped, it answers what it has read so far. `open` empty: openat itself.
SubfolderListing listSubfolders(const QString &folder, std::stop_token stop, const OpenAtFunction &open = {});

} // namespace tovrel
