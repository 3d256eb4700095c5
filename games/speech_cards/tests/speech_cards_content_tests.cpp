// The sentence cards' sentences as shipped: twenty, five of each theme, each with a card at every
// difficulty, each card's word one piece of its split sentence and each with its voice.

#include "engine/content/content_assets.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/speech_cards/module.hpp"
#include "games/speech_cards/speech_cards_data.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace games::speech_cards {
namespace {

// An empty clip source: the test below reads only the sentence data and plays no sound.
GamePackClips::Source NoClips(engine::Ref<engine::ContentPack>) { return {}; }

// Initialised with the file's other globals, so the content is registered before the test body
// uses it.
auto* const Content = games::testing::GameTestContent::AddForGame(PELLO_CONTENT_DIR, {&RegisterTypes}, &NoClips, {});

TEST(SpeechCardsContent, EverySentenceHasACardAtEachDifficultyThatIsOneOfItsWords) {
    // The static cast checks nothing at run time, so the typeid asked for and the type cast to
    // must stay the same.
    auto sentences = std::static_pointer_cast<const SentencesDataStorage>(
        Content->Assets().ResolveAsset(typeid(SentencesDataStorage), "speech_cards_sentences"));
    ASSERT_TRUE(sentences);
    ASSERT_EQ(sentences->_sentencesData.size(), 20u);
    std::map<SentenceThemeType, int> themes;
    for (const auto& sentence : sentences->_sentencesData) {
        // Adds the sentence's id to each failure in this turn of the loop, as the checks
        // themselves do not name it.
        SCOPED_TRACE(sentence.SentenceId);
        ++themes[sentence.SentenceThemeType];
        EXPECT_TRUE(sentence.SentenceAudioKey.IsSet());
        EXPECT_NO_THROW(sentences->GetSentenceData(sentence.SentenceId));
        // The pieces are compared with the card words exactly, so case and any punctuation left on
        // a piece count: "Vet" would not match "vet".
        auto words = SplitSentence(sentence.SentenceText);
        for (DifficultyType difficulty : {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard})
            EXPECT_FALSE(sentence.InteractableWords(difficulty).empty()) << engine::EnumName(difficulty);
        for (const auto& word : sentence.WordsData) {
            // Stops the test on a null word, since the checks after it dereference the pointer.
            ASSERT_TRUE(word);
            EXPECT_TRUE(word->WordAudioKey.IsSet()) << word->WordText;
            EXPECT_NE(std::find(words.begin(), words.end(), word->WordText), words.end()) << word->WordText;
            // Only picture words have a sprite to check; for other words the cast gives null.
            if (auto* picture = dynamic_cast<const SpriteWordData*>(word.get())) EXPECT_FALSE(picture->Sprite.empty());
        }
    }
    // Comparing whole maps also fails on an unexpected fifth theme, not just on a wrong count;
    // four themes of five make the twenty above.
    EXPECT_EQ(themes, (std::map<SentenceThemeType, int>{{SentenceThemeType::Astronaut, 5},
                                                        {SentenceThemeType::Vet, 5},
                                                        {SentenceThemeType::Musician, 5},
                                                        {SentenceThemeType::Police, 5}}));
}

}  // namespace
}  // namespace games::speech_cards
