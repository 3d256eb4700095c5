/*
 * Turns level data into what the stations need and checks it beforehand. Words are matched through
 * the lower-cased names in the enum tables: SpellWord cuts a word into letter and ending, and
 * PlanSentence uses the same matching to tell gaps from fixed words. CheckLevel runs both in
 * advance and turns their exceptions into one error that names the level. The storage classes are
 * searched from the front, so the first match wins.
 */
#include "games/reading_train/reading_train_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <glm/geometric.hpp>
#include <set>
#include <stdexcept>

namespace games::reading_train {
namespace {

// std::tolower is undefined for negative values other than EOF, so each character is taken as
// unsigned char first.
std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <class E>
std::optional<E> MemberNamedIgnoringCase(const std::string& text) {
    const std::string lower = Lower(text);
    // The member with value 0 is skipped, so the text "none" never counts as a word or an ending.
    for (const auto& member : engine::TableOfEnum<E>().Members())
        if (member.value != 0 && Lower(member.name) == lower) return static_cast<E>(member.value);
    return std::nullopt;
}

}  // namespace

float TrainSpeedForControl(float value, float maxSpeed) {
    // With a top speed of 390, a value of 0.5 gives 190 + 0.5 * 200 = 290. A maxSpeed below
    // MinTrainSpeed would make the train slower as the control rises.
    return MinTrainSpeed + std::clamp(value, 0.0f, 1.0f) * (maxSpeed - MinTrainSpeed);
}

void LevelData::Fields(engine::FieldTable<LevelData>& t) {
    t.Add("LevelId", &LevelData::LevelId).Required();
    t.Add("LeveWords", &LevelData::LeveWords).Required();
    t.Add("FinalPhrase", &LevelData::FinalPhrase).Required();
    t.Add("Illustration", &LevelData::Illustration);
}

void LevelsDataStorage::Fields(engine::FieldTable<LevelsDataStorage>& t) {
    t.Add("LevelsData", &LevelsDataStorage::LevelsData).Required();
}

// The result refers into LevelsData, so it is valid just as long as that vector is not changed.
const LevelData& LevelsDataStorage::FindLevel(const std::string& levelId) const {
    for (const auto& level : LevelsData)
        if (engine::EnumName(level.LevelId) == levelId) return level;
    throw std::invalid_argument("There is no level data for level id " + levelId);
}

std::string LowerName(ReadingTrainWord word) { return Lower(engine::EnumName(word)); }

std::optional<ReadingTrainWord> TrainWordNamed(const std::string& word) {
    return MemberNamedIgnoringCase<ReadingTrainWord>(word);
}

SpelledWord SpellWord(ReadingTrainWord word) {
    const std::string letters = LowerName(word);
    SpelledWord spelled;
    spelled.Ending = letters.size() > 1 ? letters.substr(1) : std::string();
    // Mat gives the ending "at", which matches At. The empty ending of a one-letter word is not
    // looked up and leads to the same exception as an unknown one.
    auto part = spelled.Ending.empty() ? std::nullopt : MemberNamedIgnoringCase<WordPart>(spelled.Ending);
    if (!part)
        throw std::invalid_argument(fmt::format("ReadingTrainWord part {} has no audio enum attached", spelled.Ending));
    spelled.FirstLetter = letters.front();
    spelled.Part = *part;
    return spelled;
}

// For the level words Cat, Sat, Mat and the phrase cat, sat, on, mat the colour indices are 0, 1,
// -1, 2: three gaps and one fixed word, which keeps TrainWord empty.
std::vector<SentencePlace> PlanSentence(const LevelData& level, size_t regularHolders) {
    std::vector<SentencePlace> places;
    size_t gaps = 0;
    for (const auto& word : level.FinalPhrase) {
        SentencePlace place{.Word = word};
        if (auto trainWord = TrainWordNamed(word)) {
            auto found = std::ranges::find(level.LeveWords, *trainWord);
            if (found == level.LeveWords.end())
                throw std::out_of_range(fmt::format("The sentence word {} is not among the level's words", word));
            // Each occurrence counts, so a word that stands twice in the sentence uses up two
            // holders though it has one colour index.
            if (++gaps > regularHolders)
                throw std::out_of_range(
                    fmt::format("The sentence has more gaps than the {} word places", regularHolders));
            place.TrainWord = trainWord;
            place.ColourIndex = static_cast<int>(found - level.LeveWords.begin());
        }
        places.push_back(std::move(place));
    }
    return places;
}

int HolderIndexFor(std::span<const std::string> finalPhrase, ReadingTrainWord word) {
    auto found = std::ranges::find(finalPhrase, LowerName(word));
    return found == finalPhrase.end() ? -1 : static_cast<int>(found - finalPhrase.begin());
}

// An index of -1, which HolderIndexFor returns for no match, is refused before the cast to an
// unsigned type.
bool HolderAccepts(std::span<const std::string> finalPhrase, int index, ReadingTrainWord word) {
    return index >= 0 && static_cast<size_t>(index) < finalPhrase.size() &&
           finalPhrase[static_cast<size_t>(index)] == LowerName(word);
}

void CheckLevel(const LevelData& level, const std::string& letters, size_t carriages,
                std::span<const std::string> fixedWords) {
    const std::string name = engine::EnumName(level.LevelId);
    // Throws in every case, so the checks below need no return after it.
    auto fail = [&](const std::string& fault) {
        throw std::invalid_argument(fmt::format("The reading train's level {}: {}", name, fault));
    };
    if (level.LeveWords.empty()) fail("it has no words");
    if (level.LeveWords.size() > carriages)
        fail(fmt::format("{} words but {} carriages", level.LeveWords.size(), carriages));
    for (ReadingTrainWord word : level.LeveWords) {
        const std::string spelled = LowerName(word);
        try {
            SpellWord(word);
        } catch (const std::invalid_argument& error) {
            fail(error.what());
        }
        // A set drops duplicates, so the sizes agree only for distinct letters: "dad" would give 2
        // against 3.
        if (std::set<char>(spelled.begin(), spelled.end()).size() != spelled.size())
            fail(fmt::format("the word {} repeats a letter", spelled));
        for (char letter : spelled)
            if (letters.find(letter) == std::string::npos) fail(fmt::format("there is no letter {}", letter));
    }
    for (const auto& word : level.FinalPhrase) {
        if (TrainWordNamed(word)) {
            // TrainWordNamed ignores case, but HolderIndexFor and HolderAccepts compare with the
            // lower-case name, so "Frog" in a sentence would be a gap that takes no carriage.
            if (word != Lower(word)) fail(fmt::format("the sentence word {} is not in lower case", word));
        } else if (std::ranges::find(fixedWords, word) == fixedWords.end()) {
            fail(fmt::format("the sentence word {} has no holder", word));
        }
    }
    try {
        // The plan is thrown away; the call is made for its exceptions, with the number of
        // carriages as the limit on gaps.
        PlanSentence(level, carriages);
    } catch (const std::out_of_range& error) {
        fail(error.what());
    }
}

std::optional<size_t> NearestPlace(std::span<const CarriageSpot> places, glm::vec3 position) {
    std::optional<size_t> nearest;
    float best = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        const float distance = glm::distance(places[i].Cargo, position);
        // The first place is taken without a comparison, so the starting value of best plays no
        // part.
        if (!nearest || distance < best) {
            nearest = i;
            best = distance;
        }
    }
    return nearest;
}

std::optional<size_t> FirstFreePlace(std::span<const CarriageSpot> places) {
    auto found = std::ranges::find(places, false, &CarriageSpot::Occupied);
    if (found == places.end()) return std::nullopt;
    return static_cast<size_t>(found - places.begin());
}

bool CarriageArrived(glm::vec2 carriage, glm::vec2 cargo) {
    return glm::distance(carriage, cargo) <= CarriageArrivalDistance;
}

void PrefabLetterPair::Fields(engine::FieldTable<PrefabLetterPair>& t) {
    t.Add("Letter", &PrefabLetterPair::Letter).Required();
    t.Add("LetterBehaviour", &PrefabLetterPair::LetterBehaviour).Required();
}

void LettersStorage::Fields(engine::FieldTable<LettersStorage>& t) {
    t.Add("lettersPairs", &LettersStorage::_lettersPairs).Required();
}

// Pairs whose text is not one character long, or that have no template, are passed over. Letters
// applies the same conditions, so a letter it returns can be fetched here.
engine::SceneObject& LettersStorage::GetLetter(char letter) const {
    for (const auto& pair : _lettersPairs)
        if (pair.Letter.size() == 1 && pair.Letter.front() == letter && pair.LetterBehaviour)
            return pair.LetterBehaviour.Get();
    throw std::invalid_argument(fmt::format("There is no letter prefab for {}", letter));
}

std::string LettersStorage::Letters() const {
    std::string letters;
    for (const auto& pair : _lettersPairs)
        if (pair.Letter.size() == 1 && pair.LetterBehaviour) letters += pair.Letter;
    return letters;
}

void IrregularHolder::Fields(engine::FieldTable<IrregularHolder>& t) {
    t.Add("Word", &IrregularHolder::Word).Required();
    t.Add("WordHolder", &IrregularHolder::WordHolder).Required();
}

void WordsHoldersData::Fields(engine::FieldTable<WordsHoldersData>& t) {
    t.Add("irregularHolders", &WordsHoldersData::_irregularHolders).Required();
}

engine::SceneObject& WordsHoldersData::GetIrregularWordHolder(const std::string& word) const {
    for (const auto& holder : _irregularHolders)
        if (holder.Word == word && holder.WordHolder) return holder.WordHolder.Get();
    throw std::invalid_argument(fmt::format("ReadingTrainWord {} has no predefined holder", word));
}

// Entries without a template are left out, as GetIrregularWordHolder would not find them either.
std::vector<std::string> WordsHoldersData::Words() const {
    std::vector<std::string> words;
    for (const auto& holder : _irregularHolders)
        if (holder.WordHolder) words.push_back(holder.Word);
    return words;
}

}  // namespace games::reading_train
