#pragma once
// The reading train's level data and the rules on it that need no scene: finding a level, spelling a
// word into the letter the child places and the ending its crate brings, planning the sentence's
// row of word places, the train's places for carriages and the speed the speed control asks for.

#include "engine/data/asset_ref.hpp"
#include "engine/data/field_table.hpp"
#include "engine/render/sprite.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/reading_train/reading_train_enums.hpp"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace games::reading_train {

// The lowest travel speed, and the one at which the travel to the final station begins. Speeds are
// wheel-motor speeds in degrees per second.
inline constexpr float MinTrainSpeed = 190;

// The speed for a value of the speed control: 0 and below give MinTrainSpeed, 1 and above the top
// speed, so the train never stops on the way.
float TrainSpeedForControl(float value, float maxSpeed);

struct LevelData {
    Sentence LevelId = Sentence::None;
    // Loaded at the waypoint station in this order, one carriage each; a word's index is also the
    // index of its carriage's colour on the train.
    std::vector<ReadingTrainWord> LeveWords;
    // The sentence's words in order, in lower case. A word naming a ReadingTrainWord is a gap for
    // that word's carriage; any other is shown by its fixed holder.
    std::vector<std::string> FinalPhrase;
    // Shown at the final station: read ahead as the level's final station is laid out, and let go
    // with the level (FinalStationBehaviour).
    engine::LazyAssetRef<engine::Sprite> Illustration;
    static void Fields(engine::FieldTable<LevelData>& t);
};

class LevelsDataStorage final {
public:
    std::vector<LevelData> LevelsData;
    static void Fields(engine::FieldTable<LevelsDataStorage>& t);

    // The first level whose sentence's name is exactly `levelId`. Throws std::invalid_argument
    // ("There is no level data for level id X") without one.
    const LevelData& FindLevel(const std::string& levelId) const;
};

// The word's name in lower case ("frog" for Frog).
std::string LowerName(ReadingTrainWord word);
// The ReadingTrainWord a sentence word names, letter case ignored; None names no word.
std::optional<ReadingTrainWord> TrainWordNamed(const std::string& word);

struct SpelledWord {
    char FirstLetter = 0;
    // The letters after the first, which the crate already carries.
    std::string Ending;
    WordPart Part = WordPart::None;
};

// Frog spells f and the ending Rog. Throws std::invalid_argument ("ReadingTrainWord part X has no
// audio enum attached") when the ending names no WordPart, or for a word of fewer than two letters.
SpelledWord SpellWord(ReadingTrainWord word);

// One word place of the sentence's row.
struct SentencePlace {
    std::string Word;
    // Set for a gap: the word its carriage carries and the index of that word in the level's words,
    // which is also the index of the carriage's colour.
    std::optional<ReadingTrainWord> TrainWord;
    int ColourIndex = -1;
};

// The row of the level's sentence. Throws std::out_of_range when a gap's word is not among the
// level's words, or when the sentence has more gaps than `regularHolders`.
std::vector<SentencePlace> PlanSentence(const LevelData& level, size_t regularHolders);

// The first place of the sentence whose word is the carriage's; the hints point there. -1 when none.
int HolderIndexFor(std::span<const std::string> finalPhrase, ReadingTrainWord word);
// Whether the sentence's place at `index` takes the carriage of `word`: every place written with the
// word's lower-case name does.
bool HolderAccepts(std::span<const std::string> finalPhrase, int index, ReadingTrainWord word);

// Checks what the stations rely on, so that a level cannot stop half-way: at least one word, every
// letter among `letters`, endings with distinct letters that name a WordPart, no more words than
// `carriages`, every gap's word among the level's words and a fixed holder for every other word.
// Throws std::invalid_argument naming the level and the fault.
void CheckLevel(const LevelData& level, const std::string& letters, size_t carriages,
                std::span<const std::string> fixedWords);

// A place on the train where a carriage can stand.
struct CarriageSpot {
    glm::vec3 Cargo{0};
    bool Occupied = false;
};

// The place nearest to `position` (straight-line distance), occupied ones included; the earlier
// place wins a tie. Empty for no places.
std::optional<size_t> NearestPlace(std::span<const CarriageSpot> places, glm::vec3 position);
// The first place in list order that is free, or empty.
std::optional<size_t> FirstFreePlace(std::span<const CarriageSpot> places);
// A carriage hanging from the crane has arrived over a place when it is at most half a unit from the
// place's cargo point, in the plane.
inline constexpr float CarriageArrivalDistance = 0.5f;
bool CarriageArrived(glm::vec2 carriage, glm::vec2 cargo);

// A letter the waypoint station can make, by the letter's text.
struct PrefabLetterPair {
    std::string Letter;
    engine::Handle<engine::SceneObject> LetterBehaviour;
    static void Fields(engine::FieldTable<PrefabLetterPair>& t);
};

class LettersStorage final {
public:
    std::vector<PrefabLetterPair> _lettersPairs;
    static void Fields(engine::FieldTable<LettersStorage>& t);

    // The template of the first pair whose letter is exactly `letter`. Throws std::invalid_argument
    // ("There is no letter prefab for x") without one.
    engine::SceneObject& GetLetter(char letter) const;
    // The letters that have a template, in list order.
    std::string Letters() const;
};

// A ready-made word place of the sentence, for a word that does not come by train.
struct IrregularHolder {
    std::string Word;
    engine::Handle<engine::SceneObject> WordHolder;
    static void Fields(engine::FieldTable<IrregularHolder>& t);
};

class WordsHoldersData final {
public:
    std::vector<IrregularHolder> _irregularHolders;
    static void Fields(engine::FieldTable<WordsHoldersData>& t);

    // The template of the first entry whose word is exactly `word` (case counts). Throws
    // std::invalid_argument ("ReadingTrainWord x has no predefined holder") without one.
    engine::SceneObject& GetIrregularWordHolder(const std::string& word) const;
    std::vector<std::string> Words() const;
};

}  // namespace games::reading_train
