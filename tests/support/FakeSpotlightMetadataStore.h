#pragma once

#include "Platform/SpotlightMetadataStore.h"

#include <QHash>

namespace tovrel::test {

// A metadata index that describes only the items given to it, with the attributes given.
class FakeSpotlightMetadataStore : public SpotlightMetadataStore
{
public:
    void setLastUsedDate(const QString &path, const QDateTime &date)
    {
        m_attributes[path].insert(QStringLiteral("kMDItemLastUsedDate"), date);
    }

    std::optional<QVariantMap> attributes(const QString &path) const override
    {
        const auto found = m_attributes.constFind(path);
        return found == m_attributes.constEnd() ? std::nullopt : std::optional<QVariantMap>(*found);
    }

private:
    QHash<QString, QVariantMap> m_attributes;
};

} // namespace tovrel::test
