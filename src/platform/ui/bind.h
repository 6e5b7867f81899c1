#pragma once
// Binds a component method and its arguments to a UI handler. The binding
// holds a weak reference, so a destroyed target is skipped, as an on-screen
// button bound to a removed object does nothing.
#include <functional>
#include <tuple>

#include "platform/core/object.h"

namespace eng {

template <class T, class... Params, class... Args>
std::function<void()> Call(T* target, void (T::*method)(Params...), Args... args) {
  return [ref = Ref<T>(target), method, args = std::make_tuple(args...)]() {
    if (T* t = ref.get()) std::apply([&](auto&... a) { (t->*method)(a...); }, args);
  };
}

}  // namespace eng
