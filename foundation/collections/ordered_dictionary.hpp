#pragma once
// A small map that keeps insertion order, for maps whose order shows (event parameters, settings).
// Lookups are linear: meant for tens of entries, not thousands.

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace foundation {

template <class K, class V>
class OrderedDictionary final {
public:
    using Entry = std::pair<K, V>;

    OrderedDictionary() = default;
    OrderedDictionary(std::initializer_list<Entry> entries) {
        for (const auto& entry : entries) Add(entry.first, entry.second);
    }

    // A new key is appended; an existing one gets the value in its old place.
    void Set(const K& key, V value) {
        if (auto* found = Find(key))
            *found = std::move(value);
        else
            _entries.emplace_back(key, std::move(value));
    }
    // Throws std::invalid_argument when the key is present.
    void Add(const K& key, V value) {
        if (Contains(key)) throw std::invalid_argument("an entry with the same key already exists");
        _entries.emplace_back(key, std::move(value));
    }
    V* Find(const K& key) {
        auto at = std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.first == key; });
        return at == _entries.end() ? nullptr : &at->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedDictionary*>(this)->Find(key); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    // Throws std::out_of_range for an absent key.
    const V& At(const K& key) const {
        if (const V* value = Find(key)) return *value;
        throw std::out_of_range("no such key");
    }
    bool Remove(const K& key) {
        return std::erase_if(_entries, [&](const Entry& e) { return e.first == key; }) > 0;
    }
    void Clear() { _entries.clear(); }

    size_t size() const noexcept { return _entries.size(); }
    bool empty() const noexcept { return _entries.empty(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    const std::vector<Entry>& Entries() const noexcept { return _entries; }

    friend bool operator==(const OrderedDictionary&, const OrderedDictionary&) = default;

private:
    std::vector<Entry> _entries;
};

}  // namespace foundation
