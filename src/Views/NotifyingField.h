#pragma once

namespace tovrel {

// Sets the field behind a notifying property and emits its signal, only when the value differs;
// whether it did.
template <typename Owner, typename Value>
bool assignNotifying(Owner *owner, Value &field, const Value &value, void (Owner::*changed)())
{
    if (field == value) {
        return false;
    }
    field = value;
    emit(owner->*changed)();
    return true;
}

} // namespace tovrel
