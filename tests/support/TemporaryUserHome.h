#pragma once

#include "support/TemporaryHome.h"

namespace tovrel::test {

// A temporary home that the environment names as the user's: $HOME is this folder and $XDG_DATA_HOME
// its ".local/share" from the moment it exists. Declared before any Trash or guard of a test, it
// keeps even one built with defaults inside this folder, away from the real home and Trash. The
// variables are left pointing here afterwards, never back at the real home.
class TemporaryUserHome : public TemporaryHome
{
public:
    TemporaryUserHome();

    // The home trash the environment names: $XDG_DATA_HOME/Trash.
    QString trashFolder() const;
};

} // namespace tovrel::test
