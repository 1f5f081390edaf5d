#pragma once

#include "Models/RawValue.h"

#include <QStringList>

namespace tovrel {

// Every case's raw value in declaration order: how an option set reaches QML (a menu, a picker).
template <typename Enum> QStringList rawValueOptions()
{
    QStringList options;
    for (const Enum option : allCases<Enum>()) {
        options.append(rawValue(option));
    }
    return options;
}

} // namespace tovrel
