/*
 * Looks words up by id, declares the authored fields of the word kinds, and steers when still
 * pictures are held. A still word's picture is a lazy reference, so prefetching, releasing and
 * counting pick those words out by dynamic_cast and pass over the others.
 */
#include "games/spell_the_word/words_storage.hpp"

#include <stdexcept>

namespace games::spell_the_word {

void BaseWordData::Fields(engine::FieldTable<BaseWordData>& t) {
    t.Add("wordLocalizationId", &BaseWordData::WordLocalizationId).Required();
    t.Add("backgroundColor", &BaseWordData::BackgroundColor);
    t.Add("wordAudio", &BaseWordData::WordAudio).Required();
}

void SpriteWordData::Fields(engine::FieldTable<SpriteWordData>& t) {
    t.Inherit<BaseWordData>();
    t.Add("sprite", &SpriteWordData::Sprite).Required();
}

void SpineWordData::Fields(engine::FieldTable<SpineWordData>& t) {
    t.Inherit<BaseWordData>();
    t.Add("spineData", &SpineWordData::SpineData).Required();
}

void WordsHolder::Fields(engine::FieldTable<WordsHolder>& t) { t.Add("wordData", &WordsHolder::WordData).Required(); }

void WordsStorage::Fields(engine::FieldTable<WordsStorage>& t) {
    t.Add("wordsData", &WordsStorage::WordsData).Required();
}

const std::shared_ptr<BaseWordData>& WordsStorage::GetData(const std::string& wordId) const {
    const auto* holder = WordsData.Find(wordId);
    if (!holder) throw std::out_of_range("No word with id " + wordId + " in WordsStorage");
    // The reference points into WordsData, so it holds only as long as that entry does.
    return holder->WordData;
}

// An unknown id overwrites the caller's pointer with null, so no earlier word stays behind in it.
bool WordsStorage::TryGetData(const std::string& wordId, std::shared_ptr<BaseWordData>& wordData) const {
    const auto* holder = WordsData.Find(wordId);
    wordData = holder ? holder->WordData : nullptr;
    return holder != nullptr;
}

// The lookup is GetData's, so an unknown id throws here too.
void WordsStorage::PrefetchPicture(const std::string& wordId) const {
    if (const auto* sprite = dynamic_cast<const SpriteWordData*>(GetData(wordId).get())) sprite->Sprite.Prefetch();
}

// Walks the whole table, so a picture that was prefetched but never played is let go as well.
void WordsStorage::ReleasePictures() const {
    for (const auto& [id, holder] : WordsData)
        if (const auto* sprite = dynamic_cast<const SpriteWordData*>(holder.WordData.get())) sprite->Sprite.Release();
}

int WordsStorage::HeldPictures() const {
    int held = 0;
    for (const auto& [id, holder] : WordsData)
        if (const auto* sprite = dynamic_cast<const SpriteWordData*>(holder.WordData.get()))
            held += int(sprite->Sprite.IsLoaded());
    return held;
}

}  // namespace games::spell_the_word
