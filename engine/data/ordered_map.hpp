#pragma once
// A map that iterates in insertion order, for maps whose order shows (settings, menus, JSON
// objects). Small maps are searched in order; from kIndexedSize entries on, lookup is hashed.
// Erasing keeps the order of the others and costs O(n).

#include <fmt/format.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V, class Hash = std::hash<K>>
class OrderedMap final {
public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> items) {
        for (auto& item : items) InsertOrAssign(item.first, item.second);
    }

    static constexpr size_t kIndexedSize = 12;

    size_t Size() const noexcept { return _items.size(); }
    bool Empty() const noexcept { return _items.empty(); }
    void Clear() noexcept {
        _items.clear();
        _index.clear();
    }
    // Room for this many entries: until then an insertion moves no value already in.
    void Reserve(size_t size) { _items.reserve(size); }

    bool Contains(const K& key) const { return Find(key) != nullptr; }
    V* Find(const K& key) {
        size_t position = PositionOf(key);
        return position == kAbsent ? nullptr : &_items[position].second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }

    // Throws std::out_of_range naming the key when absent.
    V& At(const K& key) {
        if (V* value = Find(key)) return *value;
        throw std::out_of_range(MissingMessage(key));
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }

    // Inserts a default value at the end when absent.
    V& operator[](const K& key) { return *TryEmplace(key).first; }

    // Adds at the end when absent; returns the value and whether it was added.
    template <class... A>
    std::pair<V*, bool> TryEmplace(const K& key, A&&... args) {
        if (V* existing = Find(key)) return {existing, false};
        _items.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                            std::forward_as_tuple(std::forward<A>(args)...));
        if (!_index.empty())
            _index.emplace(key, _items.size() - 1);
        else if (_items.size() >= kIndexedSize)
            Reindex();
        return {&_items.back().second, true};
    }
    // Replaces in place (keeping the position) or adds at the end.
    V& InsertOrAssign(const K& key, V value) {
        auto [slot, added] = TryEmplace(key);
        *slot = std::move(value);
        return *slot;
    }

    bool Erase(const K& key) {
        size_t position = PositionOf(key);
        if (position == kAbsent) return false;
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(position));
        _index.clear();
        if (_items.size() >= kIndexedSize) Reindex();
        return true;
    }

    // The entry at a position in insertion order; throws std::out_of_range.
    value_type& EntryAt(size_t position) {
        if (position >= _items.size())
            throw std::out_of_range(fmt::format("index {} is out of range for size {}", position, _items.size()));
        return _items[position];
    }

    iterator begin() noexcept { return _items.begin(); }
    iterator end() noexcept { return _items.end(); }
    const_iterator begin() const noexcept { return _items.begin(); }
    const_iterator end() const noexcept { return _items.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a._items == b._items; }

private:
    static constexpr size_t kAbsent = static_cast<size_t>(-1);
    size_t PositionOf(const K& key) const {
        if (_index.empty()) {
            for (size_t i = 0; i < _items.size(); ++i)
                if (_items[i].first == key) return i;
            return kAbsent;
        }
        auto found = _index.find(key);
        return found == _index.end() ? kAbsent : found->second;
    }
    void Reindex() {
        _index.clear();
        _index.reserve(_items.size());
        for (size_t i = 0; i < _items.size(); ++i) _index.emplace(_items[i].first, i);
    }
    static std::string MissingMessage(const K& key) {
        if constexpr (fmt::is_formattable<K>::value)
            return fmt::format("no entry for key '{}'", key);
        else
            return "no entry for the key";
    }
    std::vector<value_type> _items;
    std::unordered_map<K, size_t, Hash> _index;
};

}  // namespace engine
