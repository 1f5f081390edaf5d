#pragma once

#include <type_traits>
#include <utility>

namespace tovrel {

// Sets a presenter's published field and sends its change signal, only when the value differs, so the
// screens redraw for real changes alone.
template <typename Owner, typename Value>
void change(Owner *owner, Value &field, std::type_identity_t<Value> value, void (Owner::*changed)())
{
    if (field == value) {
        return;
    }
    field = std::move(value);
    emit(owner->*changed)();
}

} // namespace tovrel
