#pragma once
// Checked indexing and stable sorting: the two ways the app touches sequences.

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <span>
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

namespace detail {

// A merge sort: stable, O(n log n), with one buffer of half the range at each merge. Written out
// because the standard library's stable sort here relies on a deprecated allocation function.
template <class It, class Less>
void MergeSort(It first, It last, Less& less) {
    auto count = last - first;
    if (count < 2) return;
    if (count <= 16) {
        for (It i = first + 1; i != last; ++i) std::rotate(std::upper_bound(first, i, *i, less), i, i + 1);
        return;
    }
    It middle = first + count / 2;
    MergeSort(first, middle, less);
    MergeSort(middle, last, less);
    if (!less(*middle, *(middle - 1))) return;
    std::vector<typename std::iterator_traits<It>::value_type> left(std::make_move_iterator(first),
                                                                    std::make_move_iterator(middle));
    auto l = left.begin();
    It r = middle, out = first;
    while (l != left.end() && r != last) *out++ = less(*r, *l) ? std::move(*r++) : std::move(*l++);
    std::move(l, left.end(), out);
}

}  // namespace detail

// Sorts keeping the order of equal elements, as everything the child sees must be repeatable.
template <class Range, class Less = std::less<>>
void StableSort(Range& range, Less less = {}) {
    detail::MergeSort(std::begin(range), std::end(range), less);
}

// Stable sort by a key taken from each element.
template <class Range, class KeyOf>
void StableSortBy(Range& range, KeyOf keyOf) {
    auto less = [&](const auto& a, const auto& b) { return std::invoke(keyOf, a) < std::invoke(keyOf, b); };
    detail::MergeSort(std::begin(range), std::end(range), less);
}

}  // namespace engine
