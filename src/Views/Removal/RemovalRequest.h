#pragma once

#include "Models/RawValue.h"
#include "Services/Safety/AppRemovalPlan.h"
#include "ViewModels/FileTrashPlan.h"
#include "ViewModels/PlannedTrashPreviewItem.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tovrel {

// A removal waiting for the user's confirmation: where it comes from, the planned lines in display
// order, and what a confirmation moves: for junk and files the large-files view model's reviewed plan,
// for applications the removal plans the lines were made from. Identified by its id; QML
// reads the id and hands the whole value to the confirmation panel's model.
struct RemovalRequest
{
    Q_GADGET
    QML_VALUE_TYPE(removalRequest)
    Q_PROPERTY(QString id READ idText CONSTANT)

public:
    // The raw value is the case name, as QML passes it.
    enum class Source {
        junk,
        apps,
        files,
        startup,
    };

    QUuid id{};
    Source source = Source::files;
    QList<PlannedTrashPreviewItem> items{};
    std::optional<FileTrashPlan> filePlan{}; // none for applications
    QList<AppRemovalPlan> appPlans{};        // none for junk and files

    QString idText() const { return id.toString(QUuid::WithoutBraces); }

    friend bool operator==(const RemovalRequest &left, const RemovalRequest &right)
    {
        return left.id == right.id;
    }
};

QString rawValue(RemovalRequest::Source source);
template <> std::optional<RemovalRequest::Source> fromRawValue<RemovalRequest::Source>(QStringView rawValue);

} // namespace tovrel
