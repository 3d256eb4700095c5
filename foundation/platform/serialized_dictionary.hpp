#pragma once
// A map that settings and scene data store as two parallel lists, keys and values.

#include "engine/data/ordered_map.hpp"

#include <vector>

namespace foundation {

template <class K, class V>
class SerializedDictionary final {
public:
    std::vector<K> keyData;
    std::vector<V> valueData;

    engine::OrderedMap<K, V>& Map() noexcept { return _map; }
    const engine::OrderedMap<K, V>& Map() const noexcept { return _map; }

    // Before storing: the lists take the entries in the map's order.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : _map) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }
    // After loading: the pairs the lists can form; surplus items are ignored, and a repeated key
    // keeps the later value in its first place.
    void OnAfterDeserialize() {
        _map.Clear();
        for (size_t i = 0; i < keyData.size() && i < valueData.size(); ++i)
            _map.InsertOrAssign(keyData[i], valueData[i]);
    }

private:
    engine::OrderedMap<K, V> _map;
};

template <class V>
using StringKeyedDictionary = SerializedDictionary<std::string, V>;
using StringDictionary = SerializedDictionary<std::string, std::string>;
using IntDictionary = SerializedDictionary<std::string, int32_t>;
using BoolDictionary = SerializedDictionary<std::string, bool>;

}  // namespace foundation
