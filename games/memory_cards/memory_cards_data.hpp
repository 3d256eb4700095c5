#pragma once
// The memory cards game's authored data: pairs and preview time per difficulty, the cards of each
// level, and the looks of the card backs. The draw bags live on the loaded assets, so what they
// dealt carries over from level to level while an asset stays loaded.

#include "engine/data/asset_ref.hpp"
#include "engine/data/enum_key.hpp"
#include "engine/data/field_table.hpp"
#include "engine/data/ordered_map.hpp"
#include "engine/render/sprite.hpp"
#include "engine/skeleton/skeleton_data.hpp"
#include "foundation/collections/random_list.hpp"
#include "games/framework/data/game_enums.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/memory_cards/memory_cards_enums.hpp"

#include <glm/vec4.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace games::memory_cards {

struct DifficultyData {
    DifficultyType Difficulty = DifficultyType::Easy;
    int PairsAmount = 0;
    float ShowCardsDuration = 0;  // seconds all cards stay open in the preview
    static void Fields(engine::FieldTable<DifficultyData>& t);
};

struct DifficultyConfigs {
    std::vector<DifficultyData> Levels;
    static void Fields(engine::FieldTable<DifficultyConfigs>& t);
    // Throws std::invalid_argument when no record serves the difficulty.
    const DifficultyData& GetDifficultyData(DifficultyType difficulty) const;
};

class BaseCardData {
public:
    virtual ~BaseCardData() = default;
    static void Fields(engine::FieldTable<BaseCardData>& t);
    // The voice of the content; for pictures and animals also the cards' pair identity.
    engine::EnumKey AudioKey;
    // The caption shown when the pair is matched.
    std::string LocalizationKey;
};

// Letters or numbers: the characters of the record, comma-separated, and the colours they are
// written in.
class BaseTextCardData : public BaseCardData {
public:
    static void Fields(engine::FieldTable<BaseTextCardData>& t);
    std::string Characters;
    std::vector<glm::vec4> CharactersColor;

    // The characters in a shuffled order, none again before all were dealt.
    std::string GetRandomCharacter() const;
    // The colours likewise; transparent black without colours.
    glm::vec4 GetRandomColor() const;
    // The character's sound, the pair identity of its cards.
    virtual engine::EnumKey GetCharacterAudioEnum(const std::string& character) const = 0;
    // The characters as authored, split at every comma (spaces kept).
    const std::vector<std::string>& SplitCharacters() const;

private:
    mutable std::vector<std::string> _splitCharacters;
    mutable std::optional<foundation::RandomList<std::string>> _randomCharacters;
    mutable std::optional<foundation::RandomList<glm::vec4>> _randomColors;
};

class LetterCardData final : public BaseTextCardData {
public:
    struct LetterAudioEnumOverride {
        std::string Character;
        LettersAlternative AudioEnum = LettersAlternative::None;
        static void Fields(engine::FieldTable<LetterAudioEnumOverride>& t);
    };
    static void Fields(engine::FieldTable<LetterCardData>& t);
    // The alphabet's language; its characters are listed in the order of its letter sounds.
    games::Language Language = games::Language::English;
    std::vector<LetterAudioEnumOverride> LetterAudioEnumOverrides;

    // The override's long sound when the character has one, else the letter sound numbered by
    // the character's place in the list.
    engine::EnumKey GetCharacterAudioEnum(const std::string& character) const override;
};

class NumberCardData final : public BaseTextCardData {
public:
    static void Fields(engine::FieldTable<NumberCardData>& t);
    // The spoken number; throws std::invalid_argument for a character that is no decimal integer.
    engine::EnumKey GetCharacterAudioEnum(const std::string& character) const override;
    // The number word's key ("Seven").
    std::string GetLocalizationKey(const std::string& character) const;
};

class SpineCardData final : public BaseCardData {
public:
    static void Fields(engine::FieldTable<SpineCardData>& t);
    engine::AssetRef<engine::SkeletonData> SpineAnimation;
};

class SpriteCardData final : public BaseCardData {
public:
    static void Fields(engine::FieldTable<SpriteCardData>& t);
    engine::AssetRef<engine::Sprite> Sprite;
};

struct LevelCardData {
    CardContentType ContentType = CardContentType::Sprite;
    std::vector<std::shared_ptr<BaseCardData>> ItemData;
    static void Fields(engine::FieldTable<LevelCardData>& t);

    // The records in a shuffled order, each once before any comes again.
    std::shared_ptr<BaseCardData> GetUniqueCardData() const;
    // The letters record of the language, else the English one, else none.
    std::shared_ptr<LetterCardData> GetCardDataByLanguage(Language language) const;

private:
    mutable std::optional<foundation::RandomList<std::shared_ptr<BaseCardData>>> _randomCards;
};

struct LevelsDataStorage {
    engine::OrderedMap<std::string, LevelCardData> CardsData;  // by level id
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);
    // Throws std::out_of_range for a level id without cards.
    const LevelCardData& GetCardsData(const std::string& levelId) const;
};

struct CardBackData {
    CardsBackType Type = CardsBackType::None;
    engine::AssetRef<engine::Sprite> Sprite;
    glm::vec4 FrameColor{1};
    static void Fields(engine::FieldTable<CardBackData>& t);
};

struct CardBackDataStorage {
    std::vector<CardBackData> CardsBackData;
    static void Fields(engine::FieldTable<CardBackDataStorage>& t);
    // Throws std::invalid_argument when no record has the type.
    const CardBackData& GetBackDataByType(CardsBackType type) const;
    std::vector<CardsBackType> GetAllCardBackTypes() const;
};

}  // namespace games::memory_cards
