#pragma once

#include "ViewModels/KeyedListModel.h"
#include "Views/Shelf/ShelfItem.h"

#include <QIdentityProxyModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace tovrel {

// The tiles of an item shelf, for its grid: roles url, id, name, detail, picture and isSelected. The
// screen that owns the selection hands over the whole list each time it changes; setItems applies the
// difference by id (a selection flip is one changed row; other changes remove, insert and move rows),
// never a reset, which would jump the grid and replay its transitions.
class ShelfItemModel : public QIdentityProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY selectedCountChanged)

public:
    explicit ShelfItemModel(QObject *parent = nullptr);

    const QList<ShelfItem> &items() const { return m_rows.rows(); }
    void setItems(QList<ShelfItem> items);

    int count() const { return m_rows.count(); }
    int selectedCount() const { return m_selectedCount; }

signals:
    void countChanged();
    void selectedCountChanged();

private:
    KeyedListModel<ShelfItem, QString> m_rows; // keyed by the path: cheaper to hash and compare than a url
    int m_selectedCount = 0;
};

} // namespace tovrel
