#include "Platform/SpotlightMetadataStore.h"

namespace tovrel {

namespace {

class UnindexedMetadataStore final : public SpotlightMetadataStore
{
public:
    std::optional<QVariantMap> attributes(const QString &) const override { return std::nullopt; }
};

} // namespace

const SpotlightMetadataStore &SpotlightMetadataStore::system()
{
    static const UnindexedMetadataStore store;
    return store;
}

} // namespace tovrel
