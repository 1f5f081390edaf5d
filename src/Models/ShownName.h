#pragma once

#include <QString>
#include <QStringView>

namespace tovrel {

// How a name or a path from the disk or the process table is written on screen and for assistive
// technologies. Whoever made the file or started the process chose every character, so none may hide,
// fake or reorder text: controls, bidirectional controls and invisible formatting characters are written
// as escapes such as "\u{202E}", and right-to-left text is isolated so it cannot reorder the words around
// it. Ordinary names, accented or in any script, read as they are. Only what is shown changes: the real
// name or path is what is judged, moved, compared and put back.
namespace ShownName {

// The name with every hiding character escaped. A backslash that would read as the start of an escape
// is doubled, so two different names never read alike.
QString visible(QStringView name);

// The visible form; when it holds right-to-left text it is isolated by its own first strong character.
QString name(QStringView name);

// A path: each component written as a name, the components kept left to right.
QString path(QStringView path);

// Whether `loweredQuery` (already lower-cased) is found in the name as stored or as shown, so both what
// the user sees and the plain name find it.
bool matches(QStringView name, QStringView loweredQuery);

} // namespace ShownName

} // namespace tovrel
