#pragma once
// Deals the elements of a pool in random order without repetition: each element once per cycle;
// when a cycle is used up, the next Get shuffles the whole pool and starts another.
//
// Iterating deals from the current cycle and never starts a new one; the loop's end (its iterator
// going away) drops what is left of the cycle, so a second loop yields nothing until Get or Reset.

#include "foundation/collections/collection_extensions.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace foundation {

template <class T>
class RandomList final {
public:
    explicit RandomList(std::vector<T> elements) : _allElements(std::move(elements)) { Reset(); }

    // The next element; the default value when the pool is empty.
    T Get() {
        if (_shuffled.empty()) Reset();
        if (_shuffled.empty()) return T{};
        return Pop();
    }
    T GetNextElement() { return Get(); }

    // Joins the pool and is the very next element dealt.
    void Add(const T& element) {
        _allElements.push_back(element);
        _shuffled.push_back(element);
    }
    // From the pool only: a copy waiting in this cycle is still dealt.
    bool RemoveFromAll(const T& element) {
        auto found = std::find(_allElements.begin(), _allElements.end(), element);
        if (found == _allElements.end()) return false;
        _allElements.erase(found);
        return true;
    }
    // From the rest of this cycle only. The remaining order is reversed, as the cycle is rebuilt.
    bool RemoveLeft(const T& element) {
        if (std::find(_shuffled.begin(), _shuffled.end(), element) == _shuffled.end()) return false;
        std::vector<T> dealingOrder(_shuffled.rbegin(), _shuffled.rend());
        _shuffled.clear();
        for (auto& item : dealingOrder)
            if (!(item == element)) _shuffled.push_back(std::move(item));
        return true;
    }
    bool Remove(const T& element) {
        RemoveLeft(element);
        return RemoveFromAll(element);
    }

    int Count() const noexcept { return static_cast<int>(_allElements.size()); }
    int CountLeft() const noexcept { return static_cast<int>(_shuffled.size()); }

    // Starts a new cycle at once.
    void Reset() {
        ListExtensions::Shuffle(_allElements);
        _shuffled.assign(_allElements.begin(), _allElements.end());
    }
    // Drops the rest of the cycle.
    void Dispose() { _shuffled.clear(); }

    // Enumeration as a loop sees it: MoveNext while elements are left, Current deals one.
    bool MoveNext() const noexcept { return !_shuffled.empty(); }
    // Throws std::out_of_range on an empty cycle.
    T Current() {
        if (_shuffled.empty()) throw std::out_of_range("the cycle is empty");
        return Pop();
    }

    class Iterator final {
    public:
        explicit Iterator(RandomList* list) : _list(list) {}
        Iterator(Iterator&& other) noexcept : _list(std::exchange(other._list, nullptr)) {}
        Iterator(const Iterator&) = delete;
        ~Iterator() {
            if (_list) _list->Dispose();
        }
        T operator*() { return _list->Current(); }
        Iterator& operator++() { return *this; }
        bool operator!=(std::default_sentinel_t) const { return _list && _list->MoveNext(); }

    private:
        RandomList* _list;
    };
    Iterator begin() { return Iterator(this); }
    std::default_sentinel_t end() const { return {}; }

private:
    T Pop() {
        T top = std::move(_shuffled.back());
        _shuffled.pop_back();
        return top;
    }

    std::vector<T> _allElements;  // the pool, in the order of the latest shuffle
    std::vector<T> _shuffled;     // the rest of the cycle; the back is dealt next
};

// A list whose positional operations wrap the index: Count is the first element, -1 the last.
template <class T>
class LoopList final {
public:
    LoopList() = default;
    explicit LoopList(std::vector<T> content) : _content(std::move(content)) {}

    T& operator[](int index) { return _content.at(Wrap(index)); }
    const T& operator[](int index) const { return _content.at(Wrap(index)); }
    // Insert at Count puts the item first: only Add appends.
    void Insert(int index, T item) {
        size_t at = Wrap(index);
        if (at > _content.size()) throw std::out_of_range("insert position outside the list");
        _content.insert(_content.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    }
    void RemoveAt(int index) {
        size_t at = Wrap(index);
        if (at >= _content.size()) throw std::out_of_range("remove position outside the list");
        _content.erase(_content.begin() + static_cast<std::ptrdiff_t>(at));
    }
    int IndexOf(const T& item) const {
        auto found = std::find(_content.begin(), _content.end(), item);
        return found == _content.end() ? -1 : static_cast<int>(found - _content.begin());
    }
    int Count() const noexcept { return static_cast<int>(_content.size()); }
    bool IsReadOnly() const noexcept { return false; }
    void Add(T item) { _content.push_back(std::move(item)); }
    void Clear() { _content.clear(); }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    bool Remove(const T& item) {
        auto found = std::find(_content.begin(), _content.end(), item);
        if (found == _content.end()) return false;
        _content.erase(found);
        return true;
    }
    auto begin() const { return _content.begin(); }
    auto end() const { return _content.end(); }

private:
    // The non-negative remainder; an empty list leaves the index as it is (and fails on use).
    size_t Wrap(int index) const {
        const int n = Count();
        if (n == 0) return static_cast<size_t>(index < 0 ? std::numeric_limits<int>::max() : index);
        int wrapped = index % n;
        return static_cast<size_t>(wrapped < 0 ? wrapped + n : wrapped);
    }
    std::vector<T> _content;
};

class CollectionComparer final {
public:
    // Whether every entry of `dictionary` is in `other` with an equal value (containment).
    template <class Map>
    static bool IsDictionaryElementsEqualTo(const Map& dictionary, const Map& other) {
        for (const auto& [key, value] : dictionary) {
            auto found = other.find(key);
            if (found == other.end() || !(found->second == value)) return false;
        }
        return true;
    }
};

}  // namespace foundation
