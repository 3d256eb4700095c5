#pragma once
// Checked indexing, and stable sorting by a key (on the engine's stable sort).

#include "engine/core/stable_sort.hpp"

#include <fmt/format.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace engine {

// Thrown by At for an index outside the sequence; the message gives index and size.
class IndexError : public std::out_of_range {
public:
    IndexError(long long index, size_t size)
        : std::out_of_range(fmt::format("index {} is out of range for size {}", index, size)),
          _index(index),
          _size(size) {}
    long long Index() const noexcept { return _index; }
    size_t Size() const noexcept { return _size; }

private:
    long long _index;
    size_t _size;
};

// The element at `index`, throwing IndexError outside [0, size). Signed indices are accepted so
// that a computed -1 is reported as -1 and not as a huge number.
template <class Sequence, std::integral I>
decltype(auto) At(Sequence&& sequence, I index) {
    auto size = std::size(sequence);
    if constexpr (std::is_signed_v<I>) {
        if (index < 0) throw IndexError(static_cast<long long>(index), size);
    }
    if (static_cast<size_t>(index) >= size) throw IndexError(static_cast<long long>(index), size);
    return std::forward<Sequence>(sequence)[static_cast<size_t>(index)];
}

// Stable sort by a key taken from each element.
template <class T, class KeyOf>
void StableSortBy(std::vector<T>& items, KeyOf keyOf) {
    StableSort(items, [&](const T& a, const T& b) { return std::invoke(keyOf, a) < std::invoke(keyOf, b); });
}

}  // namespace engine
