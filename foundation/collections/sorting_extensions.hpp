/*
 * Sorts vectors through templates in detail that take a comparator answering with a negative, zero
 * or positive int. The two public classes differ in the comparator they hand down: one compares
 * the elements themselves, the other the keys that a selector gives for them. Both comparators go
 * through Compare, so an element or key type needs operator< and no other ordering operator.
 */
#pragma once
// Five classic sorts, ascending, by the elements' own ordering or by a key. Bubble, insertion,
// selection and heap sort work in place and return the list; merge sort returns a new list and
// leaves its argument alone. Bubble, insertion and merge sort are stable. A key selector is called
// afresh for both elements of every comparison.

#include <compare>
#include <utility>
#include <vector>

namespace foundation {

namespace detail {
// Two values count as equal when neither is less than the other. The stable sorts rest on that
// zero: they move an element past another only on a strict difference.
template <class A, class B>
int Compare(const A& a, const B& b) {
    if (a < b) return -1;
    if (b < a) return 1;
    return 0;
}

template <class T, class Cmp>
std::vector<T>& Bubble(std::vector<T>& array, Cmp compare) {
    const size_t n = array.size();
    for (size_t pass = 0; pass < n; ++pass) {
        bool swapped = false;
        for (size_t j = 0; j + 1 < n; ++j)
            if (compare(array[j], array[j + 1]) > 0) {
                std::swap(array[j], array[j + 1]);
                swapped = true;
            }
        // A pass without a swap proves the order, so sorted input costs one pass. {3, 1, 2}
        // becomes {1, 2, 3} in the first pass and the second pass ends the sort.
        if (!swapped) break;
    }
    return array;
}

template <class T, class Cmp>
std::vector<T>& Insertion(std::vector<T>& array, Cmp compare) {
    // Everything before i is already sorted; the element at i is swapped down until its left
    // neighbour is not greater.
    for (size_t i = 1; i < array.size(); ++i)
        for (size_t j = i; compare(array[j], array[j - 1]) < 0;) {
            std::swap(array[j], array[j - 1]);
            // Must come before the loop condition runs again: at j == 0 the index j - 1 would wrap
            // around to a huge size_t.
            if (j == 1) break;
            --j;
        }
    return array;
}

// Takes the first of several equal minimums, but the swap can carry the element at i past its
// equals, so equal elements may change their order.
template <class T, class Cmp>
std::vector<T>& Selection(std::vector<T>& array, Cmp compare) {
    for (size_t i = 0; i < array.size(); ++i) {
        size_t m = i;
        for (size_t j = i + 1; j < array.size(); ++j)
            if (compare(array[j], array[m]) < 0) m = j;
        std::swap(array[i], array[m]);
    }
    return array;
}

// The children of p are 2p and 2p + 1; `n` is the last position in the heap.
template <class T, class Cmp>
std::vector<T>& Sink(std::vector<T>& array, long i, long n, Cmp compare) {
    for (;;) {
        // Position 0 is its own child 2p, so its one real child is 1, whose children are 2 and 3;
        // every position is still reached. If 0 is picked as its own child, it compares equal to
        // itself and the loop ends.
        long c = 2 * i;
        if (c > n) return array;
        // Picks the greater child, the second on a tie. The bound is tested first so that a lone
        // child is not compared with an element beyond the heap.
        if (c + 1 <= n && compare(array[static_cast<size_t>(c)], array[static_cast<size_t>(c + 1)]) <= 0) ++c;
        if (compare(array[static_cast<size_t>(i)], array[static_cast<size_t>(c)]) >= 0) return array;
        std::swap(array[static_cast<size_t>(i)], array[static_cast<size_t>(c)]);
        i = c;
    }
}

template <class T, class Cmp>
std::vector<T>& Heap(std::vector<T>& array, Cmp compare) {
    const long n = static_cast<long>(array.size());
    // Positions above n / 2 have no children. Going down to 0 means that whatever lies below a
    // position is already a heap when that position sinks.
    for (long i = n / 2; i >= 0; --i) Sink(array, i, n - 1, compare);
    // Moves the greatest element behind the shrinking heap, then repairs the rest. {3, 1, 2} is
    // first built into {3, 2, 1}; the swap gives {1, 2, 3}, and sinking over positions 0 and 1
    // gives {2, 1, 3}, ready for the next swap.
    for (long k = 0; k < n; ++k) {
        std::swap(array[0], array[static_cast<size_t>(n - 1 - k)]);
        Sink(array, 0, n - 2 - k, compare);
    }
    return array;
}

template <class T, class Cmp>
std::vector<T> Merge(const std::vector<T>& array, Cmp compare) {
    const size_t n = array.size();
    // Ends the recursion; from two elements on, both halves are non-empty and shorter than the
    // input.
    if (n <= 1) return array;
    const size_t h = n / 2;
    std::vector<T> left = Merge(std::vector<T>(array.begin(), array.begin() + static_cast<std::ptrdiff_t>(h)), compare);
    std::vector<T> right = Merge(std::vector<T>(array.begin() + static_cast<std::ptrdiff_t>(h), array.end()), compare);
    std::vector<T> list = std::move(left);
    list.insert(list.end(), right.begin(), right.end());
    // The left half is copied out because the merge writes over its place in the list. The right
    // half can stay: k equals i + (j - h), so writing never overtakes reading at j.
    std::vector<T> copy(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(h));
    size_t i = 0, j = h, k = 0;
    while (i < h && j < list.size()) {
        // Only a strictly smaller right element goes first; on a tie the left one wins, which
        // keeps the sort stable. Right elements left over at the end are already in place.
        if (compare(list[j], copy[i]) < 0)
            list[k++] = list[j++];
        else
            list[k++] = copy[i++];
    }
    while (i < h) list[k++] = copy[i++];
    return list;
}
}  // namespace detail

class SortingExtensions final {
public:
    template <class T>
    static std::vector<T>& BubbleSort(std::vector<T>& array) {
        return detail::Bubble(array, Cmp<T>());
    }
    template <class T>
    static std::vector<T>& InsertionSort(std::vector<T>& array) {
        return detail::Insertion(array, Cmp<T>());
    }
    template <class T>
    static std::vector<T>& SelectionSort(std::vector<T>& array) {
        return detail::Selection(array, Cmp<T>());
    }
    template <class T>
    static std::vector<T>& HeapSort(std::vector<T>& array) {
        return detail::Heap(array, Cmp<T>());
    }
    template <class T>
    static std::vector<T> MergeSort(const std::vector<T>& array) {
        return detail::Merge(array, Cmp<T>());
    }
    // A negative index turns into a huge size_t, so at() throws std::out_of_range for it as for
    // one past the end.
    template <class T>
    static std::vector<T>& Swap(std::vector<T>& array, int e1, int e2) {
        std::swap(array.at(static_cast<size_t>(e1)), array.at(static_cast<size_t>(e2)));
        return array;
    }
    // Here n is the last position of the heap, not a count, and neither index is checked: i must
    // not be negative and n must be below the size.
    template <class T>
    static std::vector<T>& Sink(std::vector<T>& array, int i, int n) {
        return detail::Sink(array, i, n, Cmp<T>());
    }

private:
    template <class T>
    static auto Cmp() {
        return [](const T& a, const T& b) { return detail::Compare(a, b); };
    }
};

class SortingByKeyExtensions final {
public:
    template <class T, class Key>
    static std::vector<T>& BubbleSort(std::vector<T>& array, Key keySelector) {
        return detail::Bubble(array, Cmp<T>(keySelector));
    }
    template <class T, class Key>
    static std::vector<T>& InsertionSort(std::vector<T>& array, Key keySelector) {
        return detail::Insertion(array, Cmp<T>(keySelector));
    }
    template <class T, class Key>
    static std::vector<T>& SelectionSort(std::vector<T>& array, Key keySelector) {
        return detail::Selection(array, Cmp<T>(keySelector));
    }
    template <class T, class Key>
    static std::vector<T>& HeapSort(std::vector<T>& array, Key keySelector) {
        return detail::Heap(array, Cmp<T>(keySelector));
    }
    template <class T, class Key>
    static std::vector<T> MergeSort(const std::vector<T>& array, Key keySelector) {
        return detail::Merge(array, Cmp<T>(keySelector));
    }
    template <class T, class Key>
    static std::vector<T>& Sink(std::vector<T>& array, int i, int n, Key keySelector) {
        return detail::Sink(array, i, n, Cmp<T>(keySelector));
    }

private:
    // The comparator refers to the caller's selector instead of owning a copy, so it must not
    // outlive the public method that holds it. Copies of the comparator made during a sort share
    // that one selector.
    template <class T, class Key>
    static auto Cmp(Key& keySelector) {
        return [&keySelector](const T& a, const T& b) { return detail::Compare(keySelector(a), keySelector(b)); };
    }
};

}  // namespace foundation
