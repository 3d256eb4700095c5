// The sentence cards' rules without a scene: the sentence's row of words, and the sentence, card
// and picture look-ups.

#include "games/speech_cards/speech_cards_data.hpp"
#include "games/speech_cards/speech_cards_game_part.hpp"

#include <gtest/gtest.h>

namespace games::speech_cards {
namespace {

// Splitting happens after a comma or a full stop as well as at spaces: "Moon,star.Sky" has no
// space at all and still gives three words, each mark kept on the word it follows. Leading,
// doubled and trailing spaces add no empty words, and text of spaces alone gives an empty list.
TEST(SpeechCardsSentence, PunctuationStaysWithTheWordBeforeItAndEmptyPiecesGo) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    for (const Case& c : {Case{"Hi, Tibo.", {"Hi,", "Tibo."}},
                          Case{"  The dog wags  its tail. ", {"The", "dog", "wags", "its", "tail."}},
                          Case{"Moon,star.Sky", {"Moon,", "star.", "Sky"}}, Case{"   ", {}}}) {
        // Names the text in a failure message, since every case runs through the same assertion.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitSentence(c.text), c.words);
    }
}

TEST(SpeechCardsSentence, CardsFollowTheDifficultyAndAnUnknownSentenceIsRefused) {
    SentencesDataStorage storage;
    // The reference is filled in after the sentence is already stored, so no second sentence may
    // be added while it is in use.
    SentenceData& sentence = storage._sentencesData.emplace_back();
    sentence.SentenceId = "vet_pill";
    sentence.SentenceText = "The vet gives a pill.";
    auto vet = std::make_shared<SpriteWordData>();
    vet->WordText = "vet";
    // The picture card plays at Easy and Hard and the written one at Hard alone, which leaves
    // Medium with no card.
    vet->DifficultyTypes = {DifficultyType::Easy, DifficultyType::Hard};
    auto pill = std::make_shared<TextWordData>();
    pill->WordText = "pill.";
    pill->DifficultyTypes = {DifficultyType::Hard};
    sentence.WordsData = {vet, pill};

    const auto& found = storage.GetSentenceData("vet_pill");
    // The expected lists hold raw pointers, so the look-up must return the stored cards
    // themselves, in the order of WordsData, and not equal copies.
    EXPECT_EQ(found.InteractableWords(DifficultyType::Easy), (std::vector<const BaseWordData*>{vet.get()}));
    EXPECT_EQ(found.InteractableWords(DifficultyType::Hard), (std::vector<const BaseWordData*>{vet.get(), pill.get()}));
    EXPECT_TRUE(found.InteractableWords(DifficultyType::Medium).empty());
    // The full stop belongs to the key, just as SplitSentence leaves it on the sentence's last
    // word.
    EXPECT_EQ(found.FindWord("pill."), pill.get());
    EXPECT_EQ(found.FindWord("Pill."), nullptr) << "a card's voice is found by its exact word";
    try {
        storage.GetSentenceData("Vet_pill");
        // Reached when nothing was thrown; without it a look-up that accepted the wrong case would
        // pass unnoticed.
        FAIL() << "the id is matched exactly";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "There is no sentence with id Vet_pill");
    }
}

TEST(SpeechCardsSentence, EachThemeFindsItsFirstPictureAndAThemeWithoutOneIsRefused) {
    DrawingDataStorage storage;
    auto picture = [](SentenceThemeType theme, const char* colour, const char* grey) {
        DrawingData data;
        data.SentenceThemeType = theme;
        // The assertions compare asset names alone, so the references carry no sprite.
        data.ColorSprite = engine::LazyAssetRef<engine::Sprite>(colour, nullptr);
        data.BlackAndWhiteSprite = engine::LazyAssetRef<engine::Sprite>(grey, nullptr);
        return data;
    };
    // Two pictures share the Vet theme, so the look-up has to settle on the earlier one,
    // "vet_colour", and Police has to be found past both.
    storage._drawingsData = {picture(SentenceThemeType::Vet, "vet_colour", "vet_grey"),
                             picture(SentenceThemeType::Vet, "vet_colour_2", "vet_grey_2"),
                             picture(SentenceThemeType::Police, "police_colour", "police_grey")};
    EXPECT_EQ(storage.GetDrawingData(SentenceThemeType::Vet).ColorSprite.Name(), "vet_colour");
    EXPECT_EQ(storage.GetDrawingData(SentenceThemeType::Police).BlackAndWhiteSprite.Name(), "police_grey");
    try {
        storage.GetDrawingData(SentenceThemeType::Musician);
        FAIL() << "a theme without a picture was found";
    } catch (const std::invalid_argument& error) {
        // The message spells out the theme's enumerator, so renaming Musician changes this text.
        EXPECT_STREQ(error.what(), "There is no drawing data for Musician theme type");
    }
}

// A picture's slot shows the picture's colour, except at Hard, where it looks like a written word's
// slot; a written word's card and slot look the same at every difficulty.
TEST(SpeechCardsSentence, ASlotShowsItsPicturesColourExceptAtHard) {
    // The three colours differ from one another, so a part painted with the wrong one can't match
    // by chance.
    const glm::vec4 white{1, 1, 1, 1}, outline{0.5f, 0.3f, 0.9f, 1}, blue{0.8f, 0.9f, 1, 1};
    SpriteWordData picture;
    picture.BackgroundColor = blue;
    TextWordData written;
    struct Case {
        const BaseWordData* word;
        DifficultyType difficulty;
        CardLook look;
    };
    // At Hard the picture's last two values, white and outline, are those of the written word,
    // while its first two stay white and blue: the card keeps its colour and the slot stops giving
    // the answer away.
    for (const Case& c : {Case{&picture, DifficultyType::Easy, {white, blue, blue, white}},
                          Case{&picture, DifficultyType::Medium, {white, blue, blue, white}},
                          Case{&picture, DifficultyType::Hard, {white, blue, white, outline}},
                          Case{&written, DifficultyType::Easy, {outline, white, white, outline}},
                          Case{&written, DifficultyType::Hard, {outline, white, white, outline}}}) {
        SCOPED_TRACE(engine::EnumName(c.difficulty));
        const auto look = CardLook::Of(*c.word, c.difficulty, outline);
        EXPECT_EQ(look.CardOutline, c.look.CardOutline);
        EXPECT_EQ(look.CardBackground, c.look.CardBackground);
        EXPECT_EQ(look.SlotBackground, c.look.SlotBackground);
        EXPECT_EQ(look.SlotOutline, c.look.SlotOutline);
    }
    // A plain base word is neither a picture nor a written word, so it has no look and is refused
    // instead of getting a default.
    EXPECT_THROW(CardLook::Of(BaseWordData(), DifficultyType::Easy, outline), std::runtime_error);
}

}  // namespace
}  // namespace games::speech_cards
