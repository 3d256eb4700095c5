#pragma once
// The words of spell the word, by word id (the level's id): each word's text key, the colour of the
// scene behind it, its voice and its picture, still or animated.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/render/sprite.hpp"
#include "engine/skeleton/skeleton_data.hpp"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace games::spell_the_word {

class BaseWordData {
public:
    virtual ~BaseWordData() = default;
    static void Fields(engine::FieldTable<BaseWordData>& t);

    // The key of the word's written text, whose characters are the letters to place.
    std::string WordLocalizationId;
    // The scene's background while the word is played.
    glm::vec4 BackgroundColor{1};
    // The spoken word, in the game's language.
    engine::EnumKey WordAudio;
};

// A still word's picture is held only while its word is played.
class SpriteWordData final : public BaseWordData {
public:
    static void Fields(engine::FieldTable<SpriteWordData>& t);
    engine::LazyAssetRef<engine::Sprite> Sprite;
};

class SpineWordData final : public BaseWordData {
public:
    static void Fields(engine::FieldTable<SpineWordData>& t);
    engine::AssetRef<engine::SkeletonData> SpineData;
};

struct WordsHolder {
    std::shared_ptr<BaseWordData> WordData;
    static void Fields(engine::FieldTable<WordsHolder>& t);
};

struct WordsStorage {
    engine::OrderedMap<std::string, WordsHolder> WordsData;
    static void Fields(engine::FieldTable<WordsStorage>& t);

    // The word of the id; throws std::out_of_range ("No word with id x in WordsStorage") when
    // there is none.
    const std::shared_ptr<BaseWordData>& GetData(const std::string& wordId) const;
    // Whether the id has a word, and the word (null when absent).
    bool TryGetData(const std::string& wordId, std::shared_ptr<BaseWordData>& wordData) const;
    // Reads the word's picture ahead on the pack's decoder threads; nothing for a moving word.
    void PrefetchPicture(const std::string& wordId) const;
    // Lets every word's picture go: the pack frees each one that nothing shows any more.
    void ReleasePictures() const;
    int HeldPictures() const;
};

}  // namespace games::spell_the_word
