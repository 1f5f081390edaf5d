#include "Models/LeftoverItem.h"

#include "Models/PathComponents.h"

namespace tovrel {

LeftoverItem::LeftoverItem(LeftoverCategory category, const QString &url,
                           const std::optional<QString> &displayName, qint64 sizeBytes, bool isSelected)
    : id(url), category(category), url(url), displayName(displayName.value_or(lastPathComponent(url))),
      sizeBytes(sizeBytes), isSelected(isSelected)
{}

size_t qHash(const LeftoverItem &item, size_t seed)
{
    return qHashMulti(seed, item.id, item.category, item.url, item.displayName, item.sizeBytes,
                      item.isSelected);
}

} // namespace tovrel
