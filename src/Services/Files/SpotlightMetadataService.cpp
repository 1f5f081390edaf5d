#include "Services/Files/SpotlightMetadataService.h"

#include <QVariantList>

namespace tovrel::SpotlightMetadataService {

namespace {

std::optional<QDateTime> dateValue(const QVariant &value)
{
    if (value.typeId() != QMetaType::QDateTime || !value.toDateTime().isValid()) {
        return std::nullopt;
    }
    return value.toDateTime();
}

} // namespace

std::optional<QDateTime> dateAdded(const QString &path, const SpotlightMetadataStore &store)
{
    const std::optional<QVariantMap> attributes = store.attributes(path);
    if (!attributes) {
        return std::nullopt;
    }
    return dateValue(attributes->value(QStringLiteral("kMDItemDateAdded")));
}

std::optional<QDateTime> lastUsedDate(const QString &path, const SpotlightMetadataStore &store)
{
    const std::optional<QVariantMap> attributes = store.attributes(path);
    if (!attributes) {
        return std::nullopt;
    }
    QList<QDateTime> dates;
    if (const auto lastUsed = dateValue(attributes->value(QStringLiteral("kMDItemLastUsedDate")))) {
        dates.append(*lastUsed);
    }
    // Only a list made wholly of dates counts; a value of any other shape is ignored.
    const QVariant usedDates = attributes->value(QStringLiteral("kMDItemUsedDates"));
    if (usedDates.typeId() == QMetaType::QVariantList) {
        QList<QDateTime> listed;
        bool allDates = true;
        for (const QVariant &element : usedDates.toList()) {
            const auto date = dateValue(element);
            allDates = allDates && date.has_value();
            if (date) {
                listed.append(*date);
            }
        }
        if (allDates) {
            dates.append(listed);
        }
    }
    if (dates.isEmpty()) {
        return std::nullopt;
    }
    return *std::max_element(dates.cbegin(), dates.cend());
}

} // namespace tovrel::SpotlightMetadataService
