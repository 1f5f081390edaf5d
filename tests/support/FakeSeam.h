#pragma once

#include "ViewModels/Seam.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QPromise>
#include <QStringList>

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace tovrel::test {

// A service operation for view-model tests. It records every call's arguments and answers at once with
// the reply, or, once held, leaves each call waiting until the test finishes it: so a test decides in
// which order overlapping calls end, without threads.
//
//     FakeSeam<QList<LaunchAgentItem>> agents({agent});
//     seams.fetchLaunchAgents = agents.seam();
//     agents.hold();
//     ...                         // the view model calls it
//     agents.finish(0, {});       // then processQueuedEvents()
template <typename Result, typename... Arguments> class FakeSeam
{
public:
    explicit FakeSeam(Result reply = Result{}) : m_state(std::make_shared<State>())
    {
        m_state->reply = std::move(reply);
    }

    // The function to inject into a view model's seams; with a log, each call also appends `name` to it,
    // so a test sees in which order several services were asked.
    Seam<Result, Arguments...> seam(QStringList *log = nullptr, const QString &name = {}) const
    {
        return [state = m_state, log, name](Arguments... arguments) {
            if (log) {
                log->append(name);
            }
            const qsizetype call = state->arguments.size();
            state->arguments.append(std::tuple<std::decay_t<Arguments>...>(arguments...));
            if (!state->holding) {
                return QtFuture::makeReadyFuture(state->reply);
            }
            auto promise = std::make_shared<QPromise<Result>>();
            promise->start();
            state->held.insert(call, promise);
            return promise->future();
        };
    }

    // Later calls end at once with this value.
    void reply(Result value)
    {
        m_state->reply = std::move(value);
        m_state->holding = false;
    }

    // Later calls wait for finish().
    void hold() { m_state->holding = true; }

    qsizetype calls() const { return m_state->arguments.size(); }
    const std::tuple<std::decay_t<Arguments>...> &arguments(qsizetype call) const
    {
        return m_state->arguments.at(call);
    }

    // Ends a held call (numbered from 0 in the order of all calls) with the value.
    void finish(qsizetype call, Result value)
    {
        const std::shared_ptr<QPromise<Result>> promise = m_state->held.take(call);
        if (promise) {
            promise->addResult(std::move(value));
            promise->finish();
        }
    }

    // Ends every call still held with the value, as before the view model that waits goes away: once
    // gone, a promise left unfinished would resume it with no result.
    void finishAll(const Result &value = Result{})
    {
        for (const std::shared_ptr<QPromise<Result>> &promise : std::exchange(m_state->held, {})) {
            promise->addResult(value);
            promise->finish();
        }
    }

private:
    struct State
    {
        // Calls still held when the fake goes end with the reply, so a coroutine that awaits one
        // resumes with a value instead of reading a future that has none.
        ~State()
        {
            for (const std::shared_ptr<QPromise<Result>> &promise : std::as_const(held)) {
                promise->addResult(reply);
                promise->finish();
            }
        }

        Result reply{};
        bool holding = false;
        QList<std::tuple<std::decay_t<Arguments>...>> arguments;
        QHash<qsizetype, std::shared_ptr<QPromise<Result>>> held;
    };

    std::shared_ptr<State> m_state;
};

} // namespace tovrel::test
