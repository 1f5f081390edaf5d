#pragma once

#include <QList>
#include <QVariantList>

namespace tovrel {

// Records as a QML list of their gadgets, each made from its record.
template <typename Gadget, typename Record> QVariantList gadgetList(const QList<Record> &records)
{
    QVariantList values;
    values.reserve(records.size());
    for (const Record &record : records) {
        values.append(QVariant::fromValue(Gadget(record)));
    }
    return values;
}

} // namespace tovrel
