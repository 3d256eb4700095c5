/*
 * Binds the sentence, word and drawing records to their names in the data assets and answers the
 * game's lookups on them. A level's id leads through GetSentenceData to a sentence, whose
 * InteractableWords picks the cards for a difficulty; the sentence's theme leads through
 * GetDrawingData to the colouring pictures. Both lookups scan in list order, so the first of two
 * equal entries wins, and both throw when nothing matches. Pictures are held inside these shared
 * records, so they stay held until ReleasePictures is called.
 */
#include "games/speech_cards/speech_cards_data.hpp"

#include "foundation/regex/regex.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace games::speech_cards {

void BaseWordData::Fields(engine::FieldTable<BaseWordData>& t) {
    t.Add("DifficultyTypes", &BaseWordData::DifficultyTypes);
    t.Add("WordText", &BaseWordData::WordText).Required();
    t.Add("WordAudioKey", &BaseWordData::WordAudioKey);
}

// An empty DifficultyTypes list makes this false at every difficulty, so the word stays plain text
// in the sentence.
bool BaseWordData::IsCardAt(DifficultyType difficulty) const {
    return std::find(DifficultyTypes.begin(), DifficultyTypes.end(), difficulty) != DifficultyTypes.end();
}

void SpriteWordData::Fields(engine::FieldTable<SpriteWordData>& t) {
    t.Inherit<BaseWordData>();
    t.Add("Sprite", &SpriteWordData::Sprite).Required();
    t.Add("BackgroundColor", &SpriteWordData::BackgroundColor).AsColor();
}

void TextWordData::Fields(engine::FieldTable<TextWordData>& t) { t.Inherit<BaseWordData>(); }

void SentenceData::Fields(engine::FieldTable<SentenceData>& t) {
    t.Add("SentenceId", &SentenceData::SentenceId).Required();
    t.Add("SentenceText", &SentenceData::SentenceText).Required();
    t.Add("SentenceAudioKey", &SentenceData::SentenceAudioKey);
    t.Add("WordsData", &SentenceData::WordsData);
    t.Add("SentenceThemeType", &SentenceData::SentenceThemeType);
}

// The pointers are borrowed from WordsData and hold while the sentence and its word list stay
// unchanged. Null entries are skipped.
std::vector<const BaseWordData*> SentenceData::InteractableWords(DifficultyType difficulty) const {
    std::vector<const BaseWordData*> words;
    for (const auto& word : WordsData)
        if (word && word->IsCardAt(difficulty)) words.push_back(word.get());
    return words;
}

// Case counts here, unlike in SpeechCardsGamePart::WordText, so callers pass the text exactly as
// the data spells it.
const BaseWordData* SentenceData::FindWord(const std::string& word) const {
    for (const auto& data : WordsData)
        if (data && data->WordText == word) return data.get();
    return nullptr;
}

void SentencesDataStorage::Fields(engine::FieldTable<SentencesDataStorage>& t) {
    t.Add("sentencesData", &SentencesDataStorage::_sentencesData);
}

// Returns a reference into the list. SpeechCardsGamePart keeps its address for the whole level, so
// the list must not change meanwhile.
const SentenceData& SentencesDataStorage::GetSentenceData(const std::string& sentenceId) const {
    for (const auto& sentence : _sentencesData)
        if (sentence.SentenceId == sentenceId) return sentence;
    throw std::invalid_argument("There is no sentence with id " + sentenceId);
}

void DrawingData::Fields(engine::FieldTable<DrawingData>& t) {
    t.Add("SentenceThemeType", &DrawingData::SentenceThemeType).Required();
    t.Add("ColorSprite", &DrawingData::ColorSprite).Required();
    t.Add("BlackAndWhiteSprite", &DrawingData::BlackAndWhiteSprite).Required();
}

void DrawingDataStorage::Fields(engine::FieldTable<DrawingDataStorage>& t) {
    t.Add("drawingsData", &DrawingDataStorage::_drawingsData);
}

const DrawingData& DrawingDataStorage::GetDrawingData(SentenceThemeType theme) const {
    for (const auto& drawing : _drawingsData)
        if (drawing.SentenceThemeType == theme) return drawing;
    throw std::invalid_argument("There is no drawing data for " + engine::EnumName(theme) + " theme type");
}

// The cast gives null for written words and for null entries alike, so both are passed over.
void SentencesDataStorage::ReleasePictures() const {
    for (const auto& sentence : _sentencesData)
        for (const auto& word : sentence.WordsData)
            if (const auto* picture = dynamic_cast<const SpriteWordData*>(word.get())) picture->Sprite.Release();
}

int SentencesDataStorage::HeldPictures() const {
    int held = 0;
    for (const auto& sentence : _sentencesData)
        for (const auto& word : sentence.WordsData)
            if (const auto* picture = dynamic_cast<const SpriteWordData*>(word.get()))
                held += int(picture->Sprite.IsLoaded());
    return held;
}

void DrawingDataStorage::ReleasePictures() const {
    for (const auto& drawing : _drawingsData) {
        drawing.ColorSprite.Release();
        drawing.BlackAndWhiteSprite.Release();
    }
}

// A theme with both of its pictures loaded counts as two.
int DrawingDataStorage::HeldPictures() const {
    int held = 0;
    for (const auto& drawing : _drawingsData)
        held += int(drawing.ColorSprite.IsLoaded()) + int(drawing.BlackAndWhiteSprite.IsLoaded());
    return held;
}

// For example "Hi, Tibo." gives "Hi," and "Tibo.": the space separates them, and an empty piece
// after the full stop is dropped.
std::vector<std::string> SplitSentence(const std::string& sentence) {
    static const foundation::Regex Separators(R"(\s+|(?<=[,.]))");
    std::vector<std::string> words;
    for (auto& piece : Separators.Split(sentence))
        if (std::any_of(piece.begin(), piece.end(), [](unsigned char c) { return !std::isspace(c); }))
            words.push_back(std::move(piece));
    return words;
}

}  // namespace games::speech_cards
