#pragma once

#include <QObject>
#include <QPointer>

#include <initializer_list>
#include <type_traits>
#include <utility>

// What the page presenters share in following their view model and publishing what they derive.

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

// Points a presenter's `field` at a new source, leaving every connection to the previous one; false
// when it pointed there already.
template <typename Source> bool repoint(QObject *presenter, QPointer<Source> &field, Source *source)
{
    if (field == source) {
        return false;
    }
    if (field) {
        QObject::disconnect(field, nullptr, presenter, nullptr);
    }
    field = source;
    return true;
}

// Calls the presenter's `slot` whenever the source sends one of `changes`.
template <typename Source, typename Owner>
void connectEach(Source *source, std::initializer_list<void (Source::*)()> changes, Owner *owner,
                 void (Owner::*slot)())
{
    for (const auto changed : changes) {
        QObject::connect(source, changed, owner, slot);
    }
}

} // namespace tovrel
