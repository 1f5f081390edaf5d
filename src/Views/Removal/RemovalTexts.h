#pragma once

#include "Models/TrashOperationResult.h"
#include "Services/Safety/TrashService.h"
#include "Views/Removal/RemovalRequest.h"

#include <QList>
#include <QString>
#include <QStringList>

// The workspace's messages about removals and put backs.

namespace tovrel {

// The message of a move: the bytes moved, then what was not moved and why.
QString summary(const TrashOperationResult &result);

// The failed names grouped by their reason, the reasons in the order they first appear: for each, up to
// three names (files and applications without extension, other folders whole), how many more failed,
// and the reason. One reason reads "names. reason"; several read "names — reason." one after another.
// `failures` is not empty.
QString describe(const QList<TrashOperationFailure> &failures);

// The message after putting back what a message of `source` recorded. Items that failed are "Still in the
// Trash" only while the Trash holds them; otherwise they were not put back.
QString putBackText(const PutBackResult &result, RemovalRequest::Source source);

// The message of a startup helper moved to the Trash from the Speed section.
QString startupHelperRemovedText(const QString &name);

// The lone "Put back" button's help text for the newest removal's message.
QString putBackHelp(const QString &newestText);

// Names joined as English writes them: "A and B", "A, B, and C", whatever the locale.
QString englishList(const QStringList &names);

} // namespace tovrel
