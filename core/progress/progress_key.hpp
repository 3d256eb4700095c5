#pragma once
// What one progress counter counts: a game (or video) id, the kind of event, and where the game was
// launched from.

#include "engine/data/enum_table.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace core::progress {

PELLO_ENUM(ProgressType, uint8_t, None = 0, GamePlayedWithLevelComplete = 1, GameAttended = 2, LevelEnded = 3)

class ProgressKey final {
public:
    // Throws std::invalid_argument for a key or source that is empty or only white space.
    ProgressKey(std::string key, ProgressType type, std::string source);

    const std::string& Key() const noexcept { return _key; }
    ProgressType Type() const noexcept { return _type; }
    const std::string& Source() const noexcept { return _source; }

    // {"Key":...,"Type":N,"Source":...}, always the same text for equal keys: stores use it as a name.
    std::string ToJsonText() const;
    // Throws the JSON reader's error, or std::invalid_argument for an invalid key.
    static ProgressKey FromJsonText(const std::string& text);

    friend bool operator==(const ProgressKey&, const ProgressKey&) = default;

private:
    std::string _key;
    ProgressType _type;
    std::string _source;
};

}  // namespace core::progress

template <>
struct std::hash<core::progress::ProgressKey> {
    size_t operator()(const core::progress::ProgressKey& key) const noexcept {
        size_t hash = std::hash<std::string>{}(key.Key());
        hash = hash * 31 + static_cast<size_t>(key.Type());
        return hash * 31 + std::hash<std::string>{}(key.Source());
    }
};
