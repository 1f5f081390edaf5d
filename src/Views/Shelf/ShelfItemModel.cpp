/*
 * Feeds tiles to a keyed row model behind an identity proxy, and keeps the selected count beside
 * it.
 */
#include "Views/Shelf/ShelfItemModel.h"

#include <algorithm>

namespace tovrel {

ShelfItemModel::ShelfItemModel(QObject *parent)
    : QIdentityProxyModel(parent), m_rows([](const ShelfItem &item) { return item.path; })
{
    setSourceModel(&m_rows);
    connect(&m_rows, &KeyedListModelBase::countChanged, this, &ShelfItemModel::countChanged);
}

void ShelfItemModel::setItems(QList<ShelfItem> items)
{
    // Counted before the list is moved into the rows.
    const int selected = static_cast<int>(
        std::count_if(items.cbegin(), items.cend(), [](const ShelfItem &item) { return item.isSelected; }));
    m_rows.apply(std::move(items));
    // The rows are already updated here, so a handler of the signal reads the new items.
    if (selected != m_selectedCount) {
        m_selectedCount = selected;
        emit selectedCountChanged();
    }
}

} // namespace tovrel
