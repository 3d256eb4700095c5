#pragma once
// The flying letters game's data: the letters of each language with their colours, the words with
// their pictures and colours, the flight's settings for each difficulty, and the rules drawn from
// them: which location a flight takes, and whether the next thing placed ahead of the flyer is a
// letter or an obstacle.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "games/flying_letters/flying_letters_enums.hpp"
#include "games/framework/data/game_enums.hpp"
#include "services/localization/language.hpp"

#include <glm/glm.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace games::flying_letters {

using services::localization::Language;

// One letter: its character, compared exactly (lower case), and the glyph drawn for it.
struct LetterDataStorage {
    std::string LetterChar;
    std::string Glyph;
    static void Fields(engine::FieldTable<LetterDataStorage>& t);
    friend bool operator==(const LetterDataStorage&, const LetterDataStorage&) = default;
};

struct LocalizedLettersData {
    Language Language = Language::English;
    std::vector<LetterDataStorage> LettersData;
    static void Fields(engine::FieldTable<LocalizedLettersData>& t);
};

struct LettersDataStorage {
    std::vector<LocalizedLettersData> LocalizedLetters;
    // The flight colours its letters from these, and the spelling deals its chips' colours.
    std::vector<glm::vec4> Colors;
    static void Fields(engine::FieldTable<LettersDataStorage>& t);

    // The letter of the language. Throws std::invalid_argument: "English is not supported by
    // LettersDataStorage yet" for a language without letters, "Letter x is missing in
    // LettersDataStorage" for a letter it lacks.
    const LetterDataStorage& GetLetterData(const std::string& letter, Language language) const;
};

struct PoopWordData {
    PoopSpellingWord Word = PoopSpellingWord::None;
    // Shown when the word is spelled; made only for the word's spelling, read ahead as its flight
    // ends, so that the other words' pictures are not held meanwhile.
    engine::LazyAssetRef<engine::Sprite> Sprite;
    glm::vec4 BackColor{1};
    glm::vec4 PortalColor{1};
    static void Fields(engine::FieldTable<PoopWordData>& t);

    // The letters to spell: the word's name in lower case.
    std::string Letters() const;
};

struct PoopWordsDataStorage {
    std::vector<PoopWordData> WordsData;
    static void Fields(engine::FieldTable<PoopWordsDataStorage>& t);

    // The first word whose name is the level id, exactly. Throws std::invalid_argument ("There is
    // no data for level with id x") without one.
    const PoopWordData& GetWordData(const std::string& levelId) const;
};

struct FlySettings {
    // The flyer's speed to the right, units per second.
    float FlySpeed = 2;
    float GravityScale = 1;
    // The upward speed each tap gives.
    float FlyUpForce = 4;
    static void Fields(engine::FieldTable<FlySettings>& t);
};

// What a flight places ahead of the flyer: the chances of an obstacle and of a letter, which are
// also their run limits, and the gap between two of them.
struct GenerationSettings {
    int ObstaclesGenerationWeight = 1;
    int LettersGenerationWeight = 1;
    float MinInteractablesDistance = 2;
    float MaxInteractablesDistance = 3;
    static void Fields(engine::FieldTable<GenerationSettings>& t);
    int GenerationWeight() const noexcept { return ObstaclesGenerationWeight + LettersGenerationWeight; }
};

struct DifficultySettings {
    DifficultyType DifficultyType = DifficultyType::Easy;
    int HeartsCount = 3;
    GenerationSettings GenerationSetting;
    FlySettings FlySettings;
    static void Fields(engine::FieldTable<DifficultySettings>& t);
};

struct DifficultySettingsStorage {
    std::vector<DifficultySettings> Settings;
    static void Fields(engine::FieldTable<DifficultySettingsStorage>& t);

    // The first settings of the difficulty. Throws std::invalid_argument ("There is no difficulty
    // for Hard") without any.
    const DifficultySettings& GetDifficultySettings(DifficultyType difficulty) const;
};

// The location after the last completed one, in list order and around again; the first when none
// was completed yet or the last one is no longer listed. Throws std::invalid_argument for an empty
// list.
LocationType GetNextLocation(LocationType last, const std::vector<LocationType>& available);

PELLO_ENUM(InteractableKind, int32_t, Obstacle = 0, Letter = 1)

// Draws the kind of each thing placed ahead of the flyer: an obstacle or a letter by their weights,
// but a kind that already came half its weight times in a row gives way to the other.
class InteractableKindChooser final {
public:
    // `draw(n)`: a whole number from 0 to n - 1.
    explicit InteractableKindChooser(std::function<int(int)> draw);
    void Clear() { _last.reset(); }
    InteractableKind Next(const GenerationSettings& settings);

private:
    std::function<int(int)> _draw;
    struct Run {
        InteractableKind kind;
        int count;
    };
    std::optional<Run> _last;
};

}  // namespace games::flying_letters
