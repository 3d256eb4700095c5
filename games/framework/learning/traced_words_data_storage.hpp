#pragma once
// The words a tracing game shows: picture, text key and voice of each, found by level id.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/render/sprite.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace games {

struct TracedWordData {
    std::string Id;
    // Read for the level that shows it, let go when that level ends.
    engine::LazyAssetRef<engine::Sprite> Sprite;
    std::string LocalizationKey;
    engine::EnumKey AudioKey;
};

class TracedWordsDataStorage final : public engine::Object {
public:
    static constexpr std::string_view AssetKey = "TraceWord/TracedWordsDataStorage";

    explicit TracedWordsDataStorage(std::vector<TracedWordData> words) : _words(std::move(words)) {}
    // The first entry of exactly this id; throws std::out_of_range "There is no spriteData with id <id>".
    const TracedWordData& GetSpriteData(std::string_view id) const;
    const std::vector<TracedWordData>& Words() const noexcept { return _words; }

private:
    std::vector<TracedWordData> _words;
};

}  // namespace games
