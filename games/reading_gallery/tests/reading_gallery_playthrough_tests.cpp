// The reading gallery played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch at each difficulty from the first-launch tutorial on, and left at
// random moments; then the shipped words and the gallery's own moments.

#include "engine/content/content_assets.hpp"
#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/elements/layout/module.hpp"
#include "games/framework/learning/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/reading_gallery/module.hpp"
#include "games/reading_gallery/mona_lisa_fun_item.hpp"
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
    auto game = games::testing::UnderTestFromPack(&Register, GameType::ReadingGallery, PELLO_CONTENT_DIR);
    // A level's column set has a column for each letter of its word; the difficulty's record gives
    // some of them solved, and the child brings each other one to the word's picture.
    game.TasksGiven = [](Game& game) {
        return dynamic_cast<ReadingGalleryGame&>(game).Scrolls().Columns()->Columns() -
               Content->Asset<DifficultiesDataStorage>("reading_gallery_difficulties")
                   ->GetCorrectAnswerAmount(ScrollType::Vertical, game.CurrentDifficulty());
    };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(ReadingGallery, GamePlaythroughTest, ::testing::Values(ReadingGallery()));
INSTANTIATE_TEST_SUITE_P(ReadingGallery, GameWrongMovesTest, ::testing::Values(ReadingGallery()));

// Every difficulty the entry serves has a column set and more words than a column has decoy rows,
// each word as long as its set has columns, with its voice and a picture wide enough to cut into
// its set's columns, Easy's three of 120 and the five and six of 90 of Medium and Hard, a
// fingertip's width each: the outer strips, which share what the middle ones leave, each show well
// over half a column of the picture, so that a child can tell whose strip it is.
TEST(ReadingGalleryContent, EveryDifficultyHasAColumnSetAndWordsThatFitIt) {
    auto levels = std::static_pointer_cast<const LevelsDataStorage>(
        Content->Assets().ResolveAsset(typeid(LevelsDataStorage), "reading_gallery_levels"));
    auto sets = std::static_pointer_cast<const DifficultiesDataStorage>(
        Content->Assets().ResolveAsset(typeid(DifficultiesDataStorage), "reading_gallery_difficulties"));
    ASSERT_TRUE(levels && sets);
    size_t pictures = 0;
    struct Set {
        int letters;
        int columnWidth;
    };
    const std::map<DifficultyType, Set> sizes{
        {DifficultyType::Easy, {3, 120}}, {DifficultyType::Medium, {5, 90}}, {DifficultyType::Hard, {6, 90}}};
    for (const auto& [difficulty, set] : sizes) {
        const int length = set.letters;
        SCOPED_TRACE(engine::EnumName(difficulty));
        const auto& words = levels->GetWordsByDifficulty(difficulty);
        EXPECT_GE(words.size(), 5u);
        EXPECT_LT(sets->GetCorrectAnswerAmount(ScrollType::Vertical, difficulty), length);
        EXPECT_FALSE(sets->GetScrollPrefab(ScrollType::Vertical, difficulty).empty());
        for (const auto& word : words) {
            EXPECT_EQ(static_cast<int>(word.Word.size()), length) << word.Word;
            EXPECT_FALSE(ReadingGalleryScene::ClipName(word.WordAudioKey, true).empty()) << word.Word;
            ASSERT_TRUE(word.Texture.IsSet()) << word.Word;
            const int outer = (word.Texture.Load()->SourceTexture()->Width() - set.columnWidth * (length - 2)) / 2;
            EXPECT_GE(outer, set.columnWidth * 3 / 5) << word.Word << "'s outer strips";
            EXPECT_LE(outer, set.columnWidth) << word.Word << "'s outer strips";
            word.Texture.Release();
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
using reading_gallery::ReadingGalleryPlayer;
using reading_gallery::ScrollItemType;
using reading_gallery::VerticalGalleryScrollItemsController;

class ReadingGalleryMoments : public GamePlaythroughTest {
protected:
    ReadingGalleryGame& OpenGallery(DifficultyType difficulty) {
        Open(difficulty);
        auto& game = CurrentGameAs<ReadingGalleryGame>();
        game.RatePointReached().Add([this](RateType type) { rates.push_back(type); });
        return game;
    }
    bool WaitOpen(ReadingGalleryGame& game, float seconds = 40) {
        return RunUntil([&] { return game.Scrolls().IsOpen(); }, seconds);
    }
    static std::vector<ScrollItemType> Slots(const VerticalGalleryScrollItemsController& columns) {
        std::vector<ScrollItemType> slots;
        for (int column = 0; column < columns.Columns(); ++column)
            slots.push_back(columns.SlotTile(column).ScrollItemType);
        return slots;
    }
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        auto tap = touches->TapButtonAsync(engine::Handle<engine::Button>(button));
        ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }, 2));
    }
    // The words' whole pictures the pack holds: a level keeps only its strips.
    static std::vector<std::string> HeldWordPictures() {
        auto levels = std::static_pointer_cast<const reading_gallery::LevelsDataStorage>(
            reading_gallery::testing::Content->Assets().ResolveAsset(typeid(reading_gallery::LevelsDataStorage),
                                                                     "reading_gallery_levels"));
        std::vector<std::string> held;
        for (const auto& holder : levels->_wordsItemsHolders)
            for (const auto& word : holder.TextureDataHolders.value_or(std::vector<reading_gallery::WordDataHolder>{}))
                if (reading_gallery::testing::Content->Pack()->KeepsPicture(word.Texture.Name()))
                    held.push_back(word.Texture.Name());
        return held;
    }
    std::vector<RateType> rates;
};

// The first level ever: the columns are blocked and the hints off while the cactus and Tibo play;
// the tutorial's hand turns the first column once the columns open.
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

// Every playable column brought right reports one DoCorrect, however many wrong stops it passed on
// the way; the whole picture reports CompleteLevel once, after the confetti, and every column is
// then locked. A given column's arrows do nothing.
TEST_P(ReadingGalleryMoments, RightColumnsAndTheWholePictureAreTheOnlyRatePoints) {
    auto& game = OpenGallery(DifficultyType::Hard);
    ASSERT_TRUE(WaitOpen(game));
    auto& columns = *game.Scrolls().Columns();
    ASSERT_EQ(columns.Columns(), 6);
    const int playable = columns.State().Playable();
    ASSERT_EQ(playable, 4);

    const auto before = Slots(columns);
    Tap(columns.ScrollItemsHolders().back().NextButton.TryGet());
    RunUntil([] { return false; }, 1);
    EXPECT_EQ(Slots(columns).back(), before.back()) << "a given column turned";
    EXPECT_EQ(Slots(columns).back(), columns.Target());

    // What the picture looks like when it is whole, and the confetti when the level is counted.
    bool lockedAndWhole = false;
    int wholes = 0;
    columns.Complete.Add([&] {
        ++wholes;
        lockedAndWhole = true;
        for (int column = 0; column < columns.Columns(); ++column)
            lockedAndWhole = lockedAndWhole && !columns.State().TakesInput(column) &&
                             columns.SlotTile(column).ScrollItemType == columns.Target();
    });
    bool confetti = false;
    game.RatePointReached().Add([&](RateType type) {
        if (type == RateType::CompleteLevel) confetti = game.Celebration().IsCelebrating();
    });
    while (game.Scrolls().IsOpen()) {
        ASSERT_TRUE(RunUntil([&] { return ReadingGalleryPlayer::NextArrow(game) || !game.Scrolls().IsOpen(); }, 5));
        if (!game.Scrolls().IsOpen()) break;
        Tap(ReadingGalleryPlayer::NextArrow(game));
        RunUntil([] { return false; }, 0.8f);
    }
    ASSERT_TRUE(RunUntil([&] { return std::count(rates.begin(), rates.end(), RateType::CompleteLevel) == 1; }, 20));
    EXPECT_EQ(std::count(rates.begin(), rates.end(), RateType::DoCorrect), playable);
    EXPECT_EQ(rates.back(), RateType::CompleteLevel);
    EXPECT_TRUE(confetti);
    EXPECT_EQ(wholes, 1);
    EXPECT_TRUE(lockedAndWhole);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A column that comes to rest on a decoy is a mistake every time and stays playable, and Tibo
// shakes his head, then idles again.
TEST_P(ReadingGalleryMoments, AWrongStopIsAMistakeThatLeavesTheColumnPlayable) {
    auto& game = OpenGallery(DifficultyType::Medium);
    ASSERT_TRUE(WaitOpen(game));
    RunUntil([] { return false; }, 3);  // the tutorial's turn
    auto& columns = *game.Scrolls().Columns();
    int mistakes = 0;
    columns.Mistake.Add([&] { ++mistakes; });
    int column = columns.State().FirstWrong();
    ASSERT_GE(column, 0);
    const auto& holder = columns.ScrollItemsHolders()[static_cast<size_t>(column)];
    // Turn away from the target: the tile above the slot when the target is below, else below.
    auto* away = ReadingGalleryPlayer::NextArrow(game) == holder.NextButton.TryGet() ? holder.PreviousButton.TryGet()
                                                                                     : holder.NextButton.TryGet();
    // A column still being judged can show its target already; turning away from it is wrong too.
    for (int stop = 1; stop <= 2; ++stop) {
        Tap(away);
        ASSERT_TRUE(RunUntil([&] { return mistakes == stop || columns.State().IsRight(column); }, 3));
        if (columns.State().IsRight(column)) break;
        EXPECT_TRUE(columns.State().TakesInput(column));
        auto* entry = game.Scrolls().Tibo().State().Current(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->AnimationName(), "tibo_no");
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* now = game.Scrolls().Tibo().State().Current(0);
                return now && now->AnimationName() == "tibo_idle";
            },
            3));
    }
    EXPECT_GE(mistakes, 1);
    EXPECT_EQ(std::count(rates.begin(), rates.end(), RateType::DoMistake), 0) << "mistakes take no points";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The first level starts on the scene as loaded; the next one resets the scene under the
// transition: a new column set, the blocking panel back, Tibo in his place and the cactus's voice
// lines after its mischief. Each level's id is its target word. No level holds a whole picture
// once its columns are cut. The next level's pictures are cut a row a frame, each row's strips
// made in a frame after the set's objects, and all before the level starts.
TEST_P(ReadingGalleryMoments, TheNextLevelResetsTheSceneAndItsIdIsTheTargetWord) {
    auto& game = OpenGallery(DifficultyType::Easy);
    auto player = GetParam().MakePlayer();
    ASSERT_TRUE(WaitOpen(game));
    EXPECT_EQ(HeldWordPictures(), std::vector<std::string>{}) << "the first level";
    const std::string first = game.LevelId();
    EXPECT_EQ(first, game.Scrolls().RightWordName());
    const int completed = counters->completedLevels;
    auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; }, 60));
    // The first level's set goes a frame before the next one's comes (which may take its place in
    // memory).
    ASSERT_TRUE(RunUntil([&] { return game.Scrolls().Columns() == nullptr; }, 20));
    ASSERT_TRUE(RunUntil([&] { return game.Scrolls().Columns() != nullptr; }, 1));
    auto& next = *game.Scrolls().Columns();
    auto cutTiles = [&] {
        int cut = 0;
        for (const auto& holder : next.ScrollItemsHolders())
            for (const auto& item : holder.ScrollItems) cut += item->Strip() ? 1 : 0;
        return cut;
    };
    const int tiles = next.Columns() * static_cast<int>(next.ScrollItemsHolders().front().ScrollItems.size());
    std::vector<int> cutPerFrame{cutTiles()};
    while (cutPerFrame.back() < tiles && cutPerFrame.size() < 30) {
        EXPECT_EQ(game.LevelId(), first) << "the next level starts once its columns are cut";
        Frames(1);
        cutPerFrame.push_back(cutTiles());
    }
    ASSERT_EQ(cutPerFrame.back(), tiles);
    EXPECT_EQ(cutPerFrame.front(), 0) << "the set's objects come in a frame of their own";
    for (size_t frame = 1; frame < cutPerFrame.size(); ++frame)
        EXPECT_EQ(cutPerFrame[frame] - cutPerFrame[frame - 1], next.Columns()) << "a row in frame " << frame;
    ASSERT_TRUE(RunUntil([&] { return game.LevelId() == game.Scrolls().RightWordName(); }, 10));
    EXPECT_TRUE(game.Scrolls().BlockingPanel().ActiveSelf());
    EXPECT_FALSE(game.Celebration().IsCelebrating());
    EXPECT_TRUE(game.Scrolls().Tibo().Owner().ActiveSelf());
    EXPECT_NE(game.LevelId(), first) << "a word came twice before every word came once";
    EXPECT_EQ(game.LevelId(), game.Scrolls().RightWordName());
    EXPECT_EQ(game.Scrolls().CompletedLevels(), 1);
    ASSERT_TRUE(WaitOpen(game));
    EXPECT_EQ(HeldWordPictures(), std::vector<std::string>{}) << "the next level";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The gallery's props take the child's taps through the game's input: the tilted portrait
// straightens, and a tap while it turns does not reach it.
TEST_P(ReadingGalleryMoments, ATapOnTheTiltedPortraitStraightensIt) {
    auto& game = OpenGallery(DifficultyType::Easy);
    auto* portrait = game.Owner().GetScene().FindObjectOfType<reading_gallery::MonaLisaFunItem>();
    ASSERT_NE(portrait, nullptr);
    ASSERT_TRUE(portrait->IsTilted());
    const glm::vec3 at = portrait->GetTransform().Position();
    auto tap = touches->TapAsync(at);
    ASSERT_TRUE(RunUntil([&] { return tap.IsDone(); }, 2));
    EXPECT_FALSE(portrait->IsTilted()) << "the tap did not reach the portrait";
    auto again = touches->TapAsync(at);
    ASSERT_TRUE(RunUntil([&] { return again.IsDone(); }, 2));
    EXPECT_FALSE(portrait->IsTilted()) << "a tap while it turned reached it";
    RunUntil([] { return false; }, 1.2f);
    EXPECT_NEAR(portrait->GetTransform().LocalEulerAngles().z, 0, 0.5f);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(ReadingGallery, ReadingGalleryMoments,
                         ::testing::Values(reading_gallery::testing::ReadingGallery()));

}  // namespace
}  // namespace games::testing
