#pragma once

#include "App/UpdateController.h"

#include <functional>
#include <memory>

namespace tovrel::test {

// An update framework that records what it is asked; the test reports its can-check flag through
// `record->report`. The record outlives the controller, which the update wrapper owns.
class FakeUpdateController final : public UpdateController
{
public:
    struct Record
    {
        int starts = 0;
        int checks = 0;
        bool canCheck = false; // reported when observation begins
        bool automaticallyChecks = false;
        std::function<void(bool)> report;
    };

    explicit FakeUpdateController(std::shared_ptr<Record> record) : m_record(std::move(record)) {}

    void startUpdater() override { ++m_record->starts; }
    void checkForUpdates() override { ++m_record->checks; }
    void observeCanCheckForUpdates(std::function<void(bool)> onChange) override
    {
        m_record->report = std::move(onChange);
        m_record->report(m_record->canCheck);
    }
    bool automaticallyChecksForUpdates() const override { return m_record->automaticallyChecks; }
    void setAutomaticallyChecksForUpdates(bool checks) override { m_record->automaticallyChecks = checks; }

private:
    std::shared_ptr<Record> m_record;
};

} // namespace tovrel::test
