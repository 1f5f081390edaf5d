#include "Models/SystemDataItem.h"

namespace tovrel {

SystemDataItem::SystemDataItem(SystemDataCategory category, const QString &url, const QString &displayName,
                               qint64 sizeBytes, const std::optional<QDateTime> &modifiedDate,
                               bool isSelected)
    : id(url), category(category), url(url), displayName(displayName), sizeBytes(sizeBytes),
      modifiedDate(modifiedDate), isSelected(isSelected)
{}

size_t qHash(const SystemDataItem &item, size_t seed)
{
    return qHashMulti(seed, item.id, item.category, item.url, item.displayName, item.sizeBytes,
                      item.modifiedDate.value_or(QDateTime()), item.isSelected);
}

} // namespace tovrel
