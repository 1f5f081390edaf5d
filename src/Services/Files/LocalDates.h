#pragma once

#include <QDateTime>

#include <functional>
#include <optional>
#include <type_traits>

namespace tovrel {

// The scans judge and rank files by UTC dates on the pool's threads and make the dates they hand on local
// afterwards, on one thread: Qt takes one process-wide time-zone lock for each local date it makes, which the
// pool's threads would contend for. `dateOf` gives a record's date (a QDateTime or an optional one).
template <typename Records, typename DateOf> void makeDatesLocal(Records &records, DateOf dateOf)
{
    for (auto &record : records) {
        auto &date = std::invoke(dateOf, record);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(date)>, QDateTime>)
            date = date.toLocalTime();
        else if (date)
            date = date->toLocalTime();
    }
}

} // namespace tovrel
