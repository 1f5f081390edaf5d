#pragma once

#include "App/PreferenceStore.h"

#include <QHash>
#include <QString>

#include <memory>

namespace tovrel::test {

// User preferences kept in memory; the test keeps a handle on `values` after handing the store over.
class InMemoryPreferenceStore final : public PreferenceStore
{
public:
    bool boolValue(const QString &key) const override { return values->value(key, false); }
    void setBoolValue(const QString &key, bool value) override { values->insert(key, value); }

    std::shared_ptr<QHash<QString, bool>> values = std::make_shared<QHash<QString, bool>>();
};

} // namespace tovrel::test
