// The reading gallery played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch at each difficulty from the first-launch tutorial on, and left at
// random moments; then the shipped words and the gallery's own moments.

#include "engine/content/content_assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/framework/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/reading_gallery/module.hpp"
#include "games/reading_gallery/reading_gallery_game.hpp"
#include "games/reading_gallery/reading_gallery_player.hpp"
#include "games/reading_gallery/reading_gallery_scene.hpp"

namespace games::reading_gallery::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &layout::RegisterTypes, &fun::RegisterTypes, &RegisterTypes},
    &ReadingGalleryScene::ClipSource,
    {&engine::TableOfEnum<ReadingGalleryAudioEnum>(), &engine::TableOfEnum<LetterAudioEnum>()});

}  // namespace

static games::testing::GameUnderTest ReadingGallery() {
    return games::testing::UnderTestFromPack(&Register, GameType::ReadingGallery, PELLO_CONTENT_DIR);
}

namespace {

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(ReadingGallery, GamePlaythroughTest, ::testing::Values(ReadingGallery()));

// Every difficulty the entry serves has a column set and more words than a column has decoy rows,
// each word as long as its set has columns, with its voice and a picture wide enough to cut.
TEST(ReadingGalleryContent, EveryDifficultyHasAColumnSetAndWordsThatFitIt) {
    auto levels = std::static_pointer_cast<const LevelsDataStorage>(
        Content->Assets().ResolveAsset(typeid(LevelsDataStorage), "reading_gallery_levels"));
    auto sets = std::static_pointer_cast<const DifficultiesDataStorage>(
        Content->Assets().ResolveAsset(typeid(DifficultiesDataStorage), "reading_gallery_difficulties"));
    ASSERT_TRUE(levels && sets);
    size_t pictures = 0;
    const std::map<DifficultyType, int> letters{
        {DifficultyType::Easy, 3}, {DifficultyType::Medium, 5}, {DifficultyType::Hard, 6}};
    for (const auto& [difficulty, length] : letters) {
        SCOPED_TRACE(engine::EnumName(difficulty));
        const auto& words = levels->GetWordsByDifficulty(difficulty);
        EXPECT_GE(words.size(), 5u);
        EXPECT_LT(sets->GetCorrectAnswerAmount(ScrollType::Vertical, difficulty), length);
        EXPECT_FALSE(sets->GetScrollPrefab(ScrollType::Vertical, difficulty).empty());
        for (const auto& word : words) {
            EXPECT_EQ(static_cast<int>(word.Word.size()), length) << word.Word;
            EXPECT_FALSE(ReadingGalleryScene::ClipName(word.WordAudioKey, true).empty()) << word.Word;
            ASSERT_TRUE(word.Texture.IsSet()) << word.Word;
            EXPECT_EQ(word.Texture->SourceTexture()->Width(), 360) << word.Word;
            EXPECT_NE(word.ScrollItemType, ScrollItemType::None);
            for (char letter : word.Word)
                EXPECT_NE(SymbolsAudioExtensions::ToLetterAudioEnum(static_cast<char32_t>(letter), Language::English),
                          LetterAudioEnum::None);
        }
        pictures += words.size();
    }
    EXPECT_EQ(pictures, 35u);
}

}  // namespace
}  // namespace games::reading_gallery::testing

namespace games::testing {
namespace {

using reading_gallery::ReadingGalleryGame;
using reading_gallery::VerticalScrollsGamePart;

ReadingGalleryGame& Gallery(Game* game) {
    auto* gallery = dynamic_cast<ReadingGalleryGame*>(game);
    if (!gallery) throw std::logic_error("no reading gallery game");
    return *gallery;
}

class ReadingGalleryMoments : public GamePlaythroughTest {
protected:
    ReadingGalleryGame& OpenGallery(DifficultyType difficulty) {
        Open(difficulty);
        auto& game = Gallery(CurrentGame());
        game.RatePointReached().Add([this](RateType type) { rates.push_back(type); });
        return game;
    }
    bool WaitOpen(ReadingGalleryGame& game, float seconds = 30) {
        return RunUntil([&] { return game.Scrolls().IsOpen(); }, seconds);
    }
    std::vector<RateType> rates;
};

// The first level ever: the hints are off while the cactus and Tibo play, and the tutorial's hand
// turns the first column once the columns open.
TEST_P(ReadingGalleryMoments, TheFirstLaunchTutorialShowsWhenTheColumnsOpen) {
    auto& game = OpenGallery(DifficultyType::Easy);
    auto& part = game.Scrolls();
    ASSERT_TRUE(part.BlockingPanel().ActiveSelf());
    ASSERT_TRUE(WaitOpen(game)) << "the columns never opened";
    EXPECT_FALSE(part.BlockingPanel().ActiveSelf());
    EXPECT_TRUE(RunUntil([&] { return game.Hints().IsShowing(ReadingGalleryGame::TutorialHint); }, 1))
        << "no tutorial when the columns opened";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ReadingGallery, ReadingGalleryMoments,
                         ::testing::Values(reading_gallery::testing::ReadingGallery()));

}  // namespace
}  // namespace games::testing
