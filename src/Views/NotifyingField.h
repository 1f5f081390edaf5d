#pragma once

namespace tovrel {

// Sets the field behind a notifying property and emits its signal, only when the value differs.
template <typename Owner, typename Value>
void assignNotifying(Owner *owner, Value &field, const Value &value, void (Owner::*changed)())
{
    if (field == value) {
        return;
    }
    field = value;
    emit(owner->*changed)();
}

} // namespace tovrel
