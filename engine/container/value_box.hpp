#pragma once
// A plain value held the way objects are, so that one owner type serves values and objects.

#include "engine/core/object.hpp"

#include <utility>

namespace engine::detail {

template <class V>
class ValueBox final : public Object {
public:
    template <class... A>
    explicit ValueBox(A&&... arguments) : value(std::forward<A>(arguments)...) {}
    V value;
};

}  // namespace engine::detail
