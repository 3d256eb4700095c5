#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Values by name, fixed once made: the names lie one after another in a single block and the
// entries in one array, sorted by name. A std::map of the same holds each entry in an allocation of
// its own, beside a string for its name and, for a name longer than a few letters, another
// allocation for its letters: for the pack's indexes, read once and then only looked up, some
// tens of thousands of small blocks.
template <class T>
class KeyedTable {
public:
    struct Entry {
        std::string_view first;
        T second;
    };
    using const_iterator = typename std::vector<Entry>::const_iterator;

    KeyedTable() = default;
    // Takes the entries of `map`, names and values, which it leaves empty.
    explicit KeyedTable(std::map<std::string, T, std::less<>>&& map) {
        size_t letters = 0;
        for (const auto& [name, value] : map) letters += name.size();
        _names = std::make_unique<char[]>(std::max<size_t>(letters, 1));
        _entries.reserve(map.size());
        char* at = _names.get();
        for (auto& [name, value] : map) {
            std::memcpy(at, name.data(), name.size());
            _entries.push_back({std::string_view(at, name.size()), std::move(value)});
            at += name.size();
        }
        map.clear();
    }
    // The names stay where they are when the table moves: its entries point at them.
    KeyedTable(KeyedTable&&) noexcept = default;
    KeyedTable& operator=(KeyedTable&&) noexcept = default;
    KeyedTable(const KeyedTable&) = delete;
    KeyedTable& operator=(const KeyedTable&) = delete;

    const_iterator begin() const noexcept { return _entries.begin(); }
    const_iterator end() const noexcept { return _entries.end(); }
    size_t size() const noexcept { return _entries.size(); }
    bool empty() const noexcept { return _entries.empty(); }

    const_iterator find(std::string_view name) const {
        auto found = std::lower_bound(_entries.begin(), _entries.end(), name,
                                      [](const Entry& entry, std::string_view wanted) { return entry.first < wanted; });
        return found != _entries.end() && found->first == name ? found : _entries.end();
    }
    bool contains(std::string_view name) const { return find(name) != end(); }

private:
    std::unique_ptr<char[]> _names;
    std::vector<Entry> _entries;
};

}  // namespace engine
