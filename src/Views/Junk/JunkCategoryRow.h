#pragma once

#include "Models/SystemDataCategory.h"
#include "ViewModels/SystemDataCategorySummary.h"

#include <QMetaType>
#include <QString>

namespace tovrel {

// One switch of the Junk page: a System Data category with its short name, its note (empty for none),
// its one-sentence help, its size as text, whether all its items are on, and the name assistive
// technologies read.
class JunkCategoryRow
{
    Q_GADGET
    Q_PROPERTY(QString category READ category)
    Q_PROPERTY(QString shortName READ shortName)
    Q_PROPERTY(QString note READ note)
    Q_PROPERTY(QString helpText READ helpText)
    Q_PROPERTY(QString sizeText READ sizeText)
    Q_PROPERTY(bool isOn READ isOn)
    Q_PROPERTY(QString accessibleName READ accessibleName)

public:
    JunkCategoryRow() = default;
    explicit JunkCategoryRow(const SystemDataCategorySummary &summary);

    const SystemDataCategorySummary &record() const { return m_summary; }

    QString category() const { return rawValue(m_summary.category); }
    QString shortName() const;
    QString note() const;
    QString helpText() const { return description(m_summary.category); }
    QString sizeText() const;
    bool isOn() const { return m_summary.areAllSelected; }
    // "App caches, 1.2 GB", or with its note: "Old installers, 60 MB. Disk images and archives you may be
    // done with."
    QString accessibleName() const;

private:
    SystemDataCategorySummary m_summary;
};

} // namespace tovrel
