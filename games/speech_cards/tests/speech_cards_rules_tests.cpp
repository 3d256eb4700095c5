// The sentence cards' rules without a scene: the sentence's row of words, the sentence and card
// look-ups, and the colouring reveal's brush, share and hint spot.

#include "games/speech_cards/colouring_canvas.hpp"
#include "games/speech_cards/speech_cards_data.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace games::speech_cards {
namespace {

TEST(SpeechCardsSentence, PunctuationStaysWithTheWordBeforeItAndEmptyPiecesGo) {
    struct Case {
        const char* text;
        std::vector<std::string> words;
    };
    for (const Case& c : {Case{"Hi, Tibo.", {"Hi,", "Tibo."}},
                          Case{"  The dog wags  its tail. ", {"The", "dog", "wags", "its", "tail."}},
                          Case{"Moon,star.Sky", {"Moon,", "star.", "Sky"}}, Case{"   ", {}}}) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(SplitSentence(c.text), c.words);
    }
}

TEST(SpeechCardsSentence, CardsFollowTheDifficultyAndAnUnknownSentenceIsRefused) {
    SentencesDataStorage storage;
    SentenceData& sentence = storage._sentencesData.emplace_back();
    sentence.SentenceId = "vet_pill";
    sentence.SentenceText = "The vet gives a pill.";
    auto vet = std::make_shared<SpriteWordData>();
    vet->WordText = "vet";
    vet->DifficultyTypes = {DifficultyType::Easy, DifficultyType::Hard};
    auto pill = std::make_shared<TextWordData>();
    pill->WordText = "pill.";
    pill->DifficultyTypes = {DifficultyType::Hard};
    sentence.WordsData = {vet, pill};

    const auto& found = storage.GetSentenceData("vet_pill");
    EXPECT_EQ(found.InteractableWords(DifficultyType::Easy), (std::vector<const BaseWordData*>{vet.get()}));
    EXPECT_EQ(found.InteractableWords(DifficultyType::Hard), (std::vector<const BaseWordData*>{vet.get(), pill.get()}));
    EXPECT_TRUE(found.InteractableWords(DifficultyType::Medium).empty());
    EXPECT_EQ(found.FindWord("pill."), pill.get());
    EXPECT_EQ(found.FindWord("Pill."), nullptr) << "a card's voice is found by its exact word";
    try {
        storage.GetSentenceData("Vet_pill");
        FAIL() << "the id is matched exactly";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "There is no sentence with id Vet_pill");
    }
}

TEST(SpeechCardsSentence, EachThemeFindsItsFirstPictureAndAThemeWithoutOneIsRefused) {
    DrawingDataStorage storage;
    storage._drawingsData = {{SentenceThemeType::Vet, "vet_colour", "vet_grey"},
                             {SentenceThemeType::Vet, "vet_colour_2", "vet_grey_2"},
                             {SentenceThemeType::Police, "police_colour", "police_grey"}};
    EXPECT_EQ(storage.GetDrawingData(SentenceThemeType::Vet).ColorSprite, "vet_colour");
    EXPECT_EQ(storage.GetDrawingData(SentenceThemeType::Police).BlackAndWhiteSprite, "police_grey");
    try {
        storage.GetDrawingData(SentenceThemeType::Musician);
        FAIL() << "a theme without a picture was found";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "There is no drawing data for Musician theme type");
    }
}

// A square picture, visible except where `hole` says.
ColouringCanvas Picture(int side, const std::function<bool(int, int)>& hole = {}) {
    std::vector<glm::vec4> pixels;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) pixels.push_back(hole && hole(x, y) ? glm::vec4(0) : glm::vec4(1, 0, 0, 1));
    return ColouringCanvas(side, side, std::move(pixels));
}

int Coloured(const ColouringCanvas& canvas) {
    int count = 0;
    for (const auto& pixel : canvas.ImagePixels()) count += pixel.a > 0.5f ? 1 : 0;
    return count;
}

TEST(SpeechCardsColouring, ADabUncoversTheBrushCircleInsideThePictureAndCountsEachPixelOnce) {
    auto canvas = Picture(100);
    EXPECT_EQ(canvas.TotalTemplatePixels(), 10000);
    canvas.DrawCircle(50, 50, 10);
    // The pixels within 10 of the centre: 317 of them.
    EXPECT_EQ(canvas.DrawnPixels(), 317);
    EXPECT_EQ(Coloured(canvas), 317);
    canvas.DrawCircle(50, 50, 10);
    canvas.DrawCircle(52, 50, 5.5f);
    EXPECT_EQ(canvas.DrawnPixels(), 317) << "coloured pixels are not counted again";
    auto corner = Picture(100);
    corner.DrawCircle(0, 0, 10);
    EXPECT_EQ(corner.DrawnPixels(), 90) << "only the quarter inside the picture";
    auto holes = Picture(100, [](int x, int) { return x < 50; });
    holes.DrawCircle(50, 50, 10);
    EXPECT_EQ(holes.DrawnPixels(), 169) << "clear pixels are copied but not counted";
}

TEST(SpeechCardsColouring, ThePictureIsCompleteFromNinetyPercentAndNeverWithoutVisiblePixels) {
    // 1000 visible pixels in a row: colouring 899 is not enough, 900 is.
    std::vector<glm::vec4> row(1000, glm::vec4(1));
    ColouringCanvas canvas(1000, 1, row);
    for (int x = 0; x < 899; ++x) canvas.DrawCircle(x, 0, 0);
    EXPECT_FALSE(canvas.IsComplete());
    canvas.DrawCircle(899, 0, 0);
    EXPECT_TRUE(canvas.IsComplete());
    ColouringCanvas clear(10, 10, std::vector<glm::vec4>(100, glm::vec4(0)));
    clear.DrawCircle(5, 5, 20);
    EXPECT_EQ(clear.TotalTemplatePixels(), 0);
    EXPECT_FALSE(clear.IsComplete());
    EXPECT_THROW(ColouringCanvas(10, 10, row), std::invalid_argument);
}

TEST(SpeechCardsColouring, TheHintSpotIsTheGridPixelWithMostLeftToColour) {
    // Only the right half is visible: on its edge (x 60) half of each circle is clear, so the next
    // grid column wins, and of its whole circles the lowest y.
    auto canvas = Picture(120, [](int x, int) { return x < 60; });
    EXPECT_EQ(canvas.FindUnpaintedArea(10), glm::ivec2(90, 30));
    canvas.DrawCircle(90, 30, 12);
    EXPECT_EQ(canvas.FindUnpaintedArea(10), glm::ivec2(90, 60));
    canvas.ShowAll();
    EXPECT_EQ(canvas.FindUnpaintedArea(10), glm::ivec2(0, 0)) << "nothing left";
}

TEST(SpeechCardsColouring, WorldPointsMapToPixelsAroundTheLayersCentre) {
    auto canvas = Picture(100);
    EXPECT_EQ(canvas.WorldToPixel({0, 0}, {0, 0}), glm::ivec2(50, 50));
    EXPECT_EQ(canvas.WorldToPixel({0.125f, -0.105f}, {0, 0}), glm::ivec2(62, 40)) << "halves round to even";
    EXPECT_EQ(canvas.WorldToPixel({1.2f, 1.5f}, {1, 1}), glm::ivec2(70, 100));
    EXPECT_EQ(canvas.PixelToWorld({70, 100}, {1, 1}), glm::vec2(1.2f, 1.5f));
}

}  // namespace
}  // namespace games::speech_cards
