#pragma once
// The colour pop game's levels: each names the scene of its picture, the colour of its letters and,
// per language, the letters its item pictures stand for, with each item's word and picture.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/color_pop/color_pop_enums.hpp"
#include "services/localization/language.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <string>
#include <vector>

namespace games::color_pop {

using services::localization::Language;

// One item of a picture: the letter it stands for, its spoken word and its picture, whose name is
// also the item's word in analytics. The picture is held only while a level shows the item.
struct LetterData {
    std::string Letter;
    ColorPopAudioEnum WordAudioKey = ColorPopAudioEnum::Cow_1;
    engine::LazyAssetRef<engine::Sprite> ItemSprite;
    static void Fields(engine::FieldTable<LetterData>& t);

    // The picture's name without the pack's folders ("color_pop_cow").
    std::string ItemName() const;
};

struct LocalizedLettersData {
    Language LanguageType = Language::English;
    std::vector<LetterData> LettersData;
    static void Fields(engine::FieldTable<LocalizedLettersData>& t);
};

struct LevelData {
    std::string LevelId;
    // The scene of the level's picture, read from the content when the level starts.
    std::string SceneKey;
    // The letter places of its picture: the items it shows, chosen before the picture is read.
    int Places = 0;
    glm::vec4 SymbolColor{1};
    std::vector<LocalizedLettersData> LocalizedLetters;
    static void Fields(engine::FieldTable<LevelData>& t);

    // The letters of the language; throws std::invalid_argument ("No letters data for language
    // English in level farm") when the level has none for it.
    const std::vector<LetterData>& LettersFor(Language language) const;
};

struct LevelsDataStorage {
    std::vector<LevelData> LevelsData;
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);

    // The first level with the id; null when none has it.
    const LevelData* GetLevelData(const std::string& levelId) const;
};

// The letters a level shows: walking the shuffled letters from the front, an entry whose letter was
// already taken is dropped, until `count` are taken. Throws std::invalid_argument when the letters
// hold fewer than `count` different characters.
std::vector<LetterData> ChooseUniqueLetters(std::vector<LetterData> letters, int count,
                                            const std::function<void(std::vector<LetterData>&)>& shuffle);

// The analytics' "words_list": the item names in ordinal order, joined with "_".
std::string WordsList(const std::vector<LetterData>& letters);

}  // namespace games::color_pop
