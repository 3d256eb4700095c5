#pragma once
// Operations on sequences, lists, arrays and ordered dictionaries that games share.

#include "engine/data/ordered_map.hpp"
#include "foundation/collections/pello_random.hpp"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

namespace foundation {

namespace detail {
// The indexes 0..n-1 ordered by a fresh random 128-bit identifier each (ties keep their order).
std::vector<size_t> RandomOrder(size_t count);
}  // namespace detail

// The first `count` elements of the source in a random order; every enumeration draws a new order.
template <class T>
class RandomSelection final {
public:
    RandomSelection(std::vector<T> source, int count) : _source(std::move(source)), _count(count) {}
    auto begin() {
        _current.clear();
        auto order = detail::RandomOrder(_source.size());
        size_t take = _count <= 0 ? 0 : std::min(order.size(), static_cast<size_t>(_count));
        for (size_t i = 0; i < take; ++i) _current.push_back(_source[order[i]]);
        return _current.begin();
    }
    auto end() { return _current.end(); }
    std::vector<T> ToVector() { return {begin(), end()}; }

private:
    std::vector<T> _source;
    int _count;
    std::vector<T> _current;
};

class CollectionExtensions final {
public:
    template <class Range>
    static bool IsNullOrEmpty(const Range* collection) {
        return !collection || std::begin(*collection) == std::end(*collection);
    }
    template <class Range>
    static bool IsNullOrEmpty(const Range& collection) {
        return std::begin(collection) == std::end(collection);
    }

    template <class T>
    static RandomSelection<T> GetRandomElements(std::vector<T> list, int elementsCount) {
        return RandomSelection<T>(std::move(list), elementsCount);
    }
    // A random element, or the default value of an empty sequence.
    template <class T>
    static T Random(const std::vector<T>& list) {
        if (list.empty()) return T{};
        return list[detail::RandomOrder(list.size()).front()];
    }
    // The keys that occur more than once, each once, in the order of their first occurrence.
    template <class T, class Selector>
    static std::vector<T> GetDuplicatedValues(const std::vector<T>& values, Selector selector) {
        std::vector<T> keys, seen, result;
        for (const auto& value : values) keys.push_back(selector(value));
        for (size_t i = 0; i < keys.size(); ++i) {
            if (std::find(seen.begin(), seen.end(), keys[i]) != seen.end()) continue;
            seen.push_back(keys[i]);
            if (std::count(keys.begin() + static_cast<std::ptrdiff_t>(i) + 1, keys.end(), keys[i]) > 0)
                result.push_back(keys[i]);
        }
        return result;
    }
    template <class Range, class Action>
    static void ToAll(Range& collection, Action action) {
        for (auto& element : collection) action(element);
    }
};

class ListExtensions final {
public:
    // Throws std::out_of_range for an empty list.
    template <class T>
    static const T& Random(const std::vector<T>& list) {
        return list.at(static_cast<size_t>(PelloRandom::Range(0, static_cast<int32_t>(list.size()))));
    }
    template <class T>
    static T RandomOrDefault(const std::vector<T>& list) {
        return list.empty() ? T{} : Random(list);
    }
    // Every order equally likely; a fresh generator per call.
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        std::mt19937 generator(RandomSeeds::Next());
        for (size_t n = list.size(); n > 1;) {
            size_t k = std::uniform_int_distribution<size_t>(0, n - 1)(generator);
            --n;
            std::swap(list[k], list[n]);
        }
    }
    // For lists of references (pointers, Refs, Handles): the first match, true when it is set.
    template <class T, class Predicate>
    static bool TryFindElement(const std::vector<T>& list, Predicate predicate, T& element) {
        element = T{};
        for (const auto& item : list)
            if (predicate(item)) {
                element = item;
                break;
            }
        return static_cast<bool>(element);
    }
    // Each element of `subList` cancels the earliest equal element of `mainList` still there.
    template <class T, class Equal = std::equal_to<T>>
    static std::vector<T> GetDifference(const std::vector<T>& mainList, const std::vector<T>& subList,
                                        Equal comparer = {}) {
        if (subList.empty()) return mainList;
        std::vector<std::pair<T, int>> counts;
        for (const auto& element : subList) {
            auto found =
                std::find_if(counts.begin(), counts.end(), [&](auto& c) { return comparer(c.first, element); });
            if (found == counts.end())
                counts.emplace_back(element, 1);
            else
                ++found->second;
        }
        std::vector<T> result;
        for (const auto& element : mainList) {
            auto found =
                std::find_if(counts.begin(), counts.end(), [&](auto& c) { return comparer(c.first, element); });
            if (found != counts.end() && found->second > 0)
                --found->second;
            else
                result.push_back(element);
        }
        return result;
    }
};

class ArrayExtensions final {
public:
    template <class T>
    static bool IsNullOrEmpty(const std::vector<T>* array) {
        return !array || array->empty();
    }
    // Throws std::out_of_range when the slice reaches outside `data` or `length` is negative.
    template <class T>
    static std::vector<T> SubArray(const std::vector<T>& data, int index, int length) {
        if (index < 0 || length < 0 || static_cast<size_t>(index) + static_cast<size_t>(length) > data.size())
            throw std::out_of_range("the slice reaches outside the array");
        return {data.begin() + index, data.begin() + index + length};
    }
    template <class T>
    static void SwapElements(std::vector<T>& data, int index0, int index1) {
        std::swap(data.at(static_cast<size_t>(index0)), data.at(static_cast<size_t>(index1)));
    }
};

class DictionaryExtension final {
public:
    template <class K, class V>
    static bool IsNullOrEmpty(const engine::OrderedMap<K, V>* dictionary) {
        return !dictionary || dictionary->Empty();
    }
    // Stores every entry of `added` into `value`, in order, and returns `value`.
    template <class K, class V>
    static engine::OrderedMap<K, V>& Append(engine::OrderedMap<K, V>& value, const engine::OrderedMap<K, V>& added) {
        for (const auto& [key, entry] : added) value.InsertOrAssign(key, entry);
        return value;
    }
    // A new dictionary: `element`, then the entries of `dictionary`. Throws std::invalid_argument when
    // the key is already there.
    template <class K, class V>
    static engine::OrderedMap<K, V> PrependElement(const engine::OrderedMap<K, V>& dictionary,
                                                   const std::pair<K, V>& element) {
        engine::OrderedMap<K, V> result;
        result.InsertOrAssign(element.first, element.second);
        for (const auto& [key, value] : dictionary) {
            if (result.Contains(key)) throw std::invalid_argument("an entry with the same key already exists");
            result.InsertOrAssign(key, value);
        }
        return result;
    }
    template <class K, class V>
    static std::pair<K, V> RandomOrDefault(const engine::OrderedMap<K, V>& dict) {
        if (dict.Empty()) return {};
        return *(dict.begin() + static_cast<std::ptrdiff_t>(detail::RandomOrder(dict.Size()).front()));
    }
};

}  // namespace foundation
