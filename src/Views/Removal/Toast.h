#pragma once

#include "Models/TrashedItem.h"
#include "Views/Removal/RemovalRequest.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// A message of the workspace: its text, what "Put back" restores, which area to scan again after a put
// back, and whether it reports a problem (a problem message stays until dismissed). Two messages are
// the same exactly when their ids are.
struct Toast
{
    Q_GADGET
    QML_VALUE_TYPE(toast)
    Q_PROPERTY(QString id READ idText CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool isProblem MEMBER isProblem CONSTANT)
    Q_PROPERTY(bool offersPutBack READ offersPutBack CONSTANT)
    Q_PROPERTY(bool offersDismiss READ offersDismiss CONSTANT)

public:
    QUuid id{};
    QString text{};
    QList<TrashedItem> undo{};
    RemovalRequest::Source source = RemovalRequest::Source::files;
    bool isProblem = false;

    QString idText() const { return id.toString(QUuid::WithoutBraces); }
    // "Put back" shows while there is something to restore.
    bool offersPutBack() const { return !undo.isEmpty(); }
    // The dismiss button shows when the message cannot be put back (it goes with its timer otherwise)
    // or reports a problem (it has no timer).
    bool offersDismiss() const { return undo.isEmpty() || isProblem; }

    friend bool operator==(const Toast &left, const Toast &right) { return left.id == right.id; }
};

} // namespace tovrel
