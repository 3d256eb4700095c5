#pragma once
// A stable merge sort. Sorts whose order shows must keep equal elements in their order; the
// standard library's stable sort uses a deprecated buffer helper that this toolchain warns about.

#include <iterator>
#include <utility>
#include <vector>

namespace engine {

template <class T, class Less>
void StableSort(std::vector<T>& items, Less less) {
    if (items.size() < 2) return;
    std::vector<T> buffer(items.size());
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t low = 0; low < items.size(); low += 2 * width) {
            size_t middle = std::min(low + width, items.size());
            size_t high = std::min(low + 2 * width, items.size());
            size_t left = low, right = middle, out = low;
            while (left < middle && right < high)
                buffer[out++] = less(items[right], items[left]) ? std::move(items[right++]) : std::move(items[left++]);
            while (left < middle) buffer[out++] = std::move(items[left++]);
            while (right < high) buffer[out++] = std::move(items[right++]);
        }
        items.swap(buffer);
    }
}

template <class T>
void StableSort(std::vector<T>& items) {
    StableSort(items, [](const T& a, const T& b) { return a < b; });
}

}  // namespace engine
