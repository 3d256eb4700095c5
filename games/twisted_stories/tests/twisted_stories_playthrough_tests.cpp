// The rotating picture played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch at each difficulty from the first launch on, and left at random
// moments. Its own behaviours are played in the same scene, by taps where a child would tap.

#include "cmake/build_tree.hpp"
#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_pack.hpp"
#include "engine/sound/audio_system.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/puzzle/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/twisted_stories/module.hpp"
#include "games/twisted_stories/twisted_stories_game.hpp"
#include "games/twisted_stories/twisted_stories_player.hpp"
#include "games/twisted_stories/twisted_stories_scene.hpp"

#include <algorithm>
#include <set>

namespace games::twisted_stories::testing {
namespace {

// The scene's effects, cutter and pieces are the elements', which the app registers for all games.
const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &puzzle::RegisterTypes, &RegisterTypes},
    &TwistedStoriesScene::ClipSource, {&engine::TableOfEnum<TwistedStoriesAudioEnum>()});

games::testing::GameUnderTest TwistedStories() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::TwistedStories, PELLO_CONTENT_DIR);
    // A level places every piece of the grid its difficulty's settings cut.
    game.TasksGiven = [](Game& game) {
        for (const auto& settings : dynamic_cast<TwistedStoriesGame&>(game).Puzzle()._difficultySettings)
            if (settings.Difficulty == game.CurrentDifficulty()) return settings.Cells().x * settings.Cells().y;
        throw std::logic_error("no cut for " + engine::EnumName(game.CurrentDifficulty()));
    };
    game.TasksDone = [](Game& game) {
        const auto& pieces = dynamic_cast<TwistedStoriesGame&>(game).Puzzle().Pieces();
        return static_cast<int>(
            std::ranges::count_if(pieces, [](const auto& piece) { return piece->IsPieceInstalled; }));
    };
    return game;
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(TwistedStories, GamePlaythroughTest, ::testing::Values(TwistedStories()));
INSTANTIATE_TEST_SUITE_P(TwistedStories, GameWrongMovesTest, ::testing::Values(TwistedStories()));

}  // namespace
}  // namespace games::twisted_stories::testing

namespace games::testing {
namespace {

using twisted_stories::TwistedStoriesGame;
using twisted_stories::TwistedStoriesPlayer;

class TwistedStoriesTest : public GamePlaythroughTest {
protected:
    TwistedStoriesGame& OpenTwisted(DifficultyType difficulty) {
        Open(difficulty);
        return CurrentGameAs<TwistedStoriesGame>();
    }
    bool Shuffled(TwistedStoriesGame& game) {
        return RunUntil([&] { return game.IsBoardInteractive(); }, 10);
    }
    void Tap(const puzzle::BasePuzzlePiece& piece) {
        foundation::FrameTaskExtensions::Run(touches->TapAsync(piece.GetTransform().Position()));
        Frames(3);
    }
    std::vector<RateType> rates;
};

TEST_P(TwistedStoriesTest, TheShuffleLeavesEveryPieceOneToThreeTapsFromUprightAndTapsWaitForIt) {
    auto& game = OpenTwisted(DifficultyType::Medium);
    auto& puzzle = game.Puzzle();
    ASSERT_EQ(puzzle.Pieces().size(), 9u);
    // Before the shuffle ends the pieces take no tap.
    Tap(*puzzle.Pieces().front());
    EXPECT_NEAR(twisted_stories::TwistedPuzzleController::TurnOf(*puzzle.Pieces().front()), 0, 1e-3f);
    ASSERT_TRUE(Shuffled(game));
    for (const auto& piece : puzzle.Pieces()) {
        int taps = TwistedStoriesPlayer::TapsToPlace(*piece);
        EXPECT_GE(taps, 1);
        EXPECT_LE(taps, 3);
        EXPECT_FALSE(piece->IsPieceInstalled);
        float turn = twisted_stories::TwistedPuzzleController::TurnOf(*piece);
        EXPECT_NEAR(std::remainder(turn, 90.0f), 0, 0.05f) << "a piece rests on a quarter turn";
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The particles are sized by a cell as the board shows it.
TEST_P(TwistedStoriesTest, TheCellSizeIsACellOfThePictureAsShown) {
    auto& puzzle = OpenTwisted(DifficultyType::Medium).Puzzle();
    float columns = static_cast<float>(puzzle.CurrentDifficultySettings().Cells().x);
    EXPECT_NEAR(puzzle.GetCellSize(), 2 * puzzle::RendererBounds::Of(puzzle.SourceImage()).extents.x / columns, 1e-3f);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Each tap turns a quarter clockwise; the piece is placed when upright, and a tap on a placed piece
// turns it away again, which is a mistake.
TEST_P(TwistedStoriesTest, ATapTurnsAQuarterClockwiseAndTurningAPlacedPieceAwayIsAMistake) {
    auto& game = OpenTwisted(DifficultyType::Easy);
    game.RatePointReached().Add([this](RateType rate) { rates.push_back(rate); });
    ASSERT_TRUE(Shuffled(game));
    auto& piece = *game.Puzzle().Pieces().front();
    int taps = TwistedStoriesPlayer::TapsToPlace(piece);
    for (int tap = 1; tap <= taps; ++tap) {
        float before = twisted_stories::TwistedPuzzleController::TurnOf(piece);
        Tap(piece);
        float after = twisted_stories::TwistedPuzzleController::TurnOf(piece);
        EXPECT_NEAR(std::remainder(before - after - 90.0f, 360.0f), 0, 0.05f) << "tap " << tap;
        EXPECT_EQ(piece.IsPieceInstalled, tap == taps) << "tap " << tap;
    }
    EXPECT_TRUE(rates.empty()) << "turning an unplaced piece reports nothing";
    Tap(piece);
    EXPECT_FALSE(piece.IsPieceInstalled);
    EXPECT_EQ(rates, std::vector<RateType>{RateType::DoMistake});
    // Three more taps place it again, without another mistake.
    for (int tap = 0; tap < 3; ++tap) Tap(piece);
    EXPECT_TRUE(piece.IsPieceInstalled);
    EXPECT_EQ(rates.size(), 1u);
}

TEST_P(TwistedStoriesTest, TheHelpMarkerShowsOnTheFirstUnplacedPieceAfterTheShuffle) {
    auto& game = OpenTwisted(DifficultyType::Easy);
    ASSERT_TRUE(Shuffled(game));
    auto* marker = game.HelpMarker();
    ASSERT_NE(marker, nullptr);
    Frames(2);
    EXPECT_TRUE(marker->ActiveSelf());
    auto& first = *game.Puzzle().Pieces().front();
    EXPECT_EQ(marker->GetTransform().Position(), first.GetTransform().Position());
    // Placing the first piece moves the next help to the second.
    for (int tap = TwistedStoriesPlayer::TapsToPlace(first); tap > 0; --tap) Tap(first);
    EXPECT_FALSE(marker->ActiveSelf()) << "a tap hides it";
    EXPECT_EQ(game.Puzzle().GetHelpedPuzzlePiece(), game.Puzzle().Pieces()[1].TryGet());
    ASSERT_TRUE(RunUntil([&] { return marker->ActiveSelf(); }, 12)) << "no help after an idle stretch";
    EXPECT_EQ(marker->GetTransform().Position(), game.Puzzle().Pieces()[1]->GetTransform().Position());
}

// The next level holds its own picture alone: the last one's is let go, by the pack too.
TEST_P(TwistedStoriesTest, TheNextLevelStartsFromThePicturesOwnScaleAndCarriesTheDifficulty) {
    auto& game = OpenTwisted(DifficultyType::Hard);
    glm::vec3 start = game.Puzzle().SourceImage().GetTransform().LocalScale();
    auto held = game.LevelsAssetsStorage.HeldPictures();
    ASSERT_EQ(held.size(), 1u);
    std::string first = held.front()->PictureName();
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
    auto& next = CurrentGameAs<TwistedStoriesGame>();
    EXPECT_EQ(next.Puzzle().SourceImage().GetTransform().LocalScale(), start);
    EXPECT_EQ(next.Puzzle().Pieces().size(), 16u);
    held = next.LevelsAssetsStorage.HeldPictures();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_NE(held.front()->PictureName(), first);
    EXPECT_EQ(next.Puzzle().SourceImage().sprite->SourceTexture().Raw(), held.front()->GetAsset<engine::Texture>());
    auto& pack = core::scene_tools::SceneContent::Pack();
    EXPECT_FALSE(pack.KeepsPicture(first)) << "the last level's picture is still kept";
    auto ended = std::find_if(sender->events.begin(), sender->events.end(),
                              [](const auto& e) { return e.parameters.Contains("difficulty"); });
    ASSERT_NE(ended, sender->events.end());
    EXPECT_EQ(std::get<std::string>(*ended->parameters.Find("difficulty")), "Hard");
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A level cut into fewer pieces than the last shows its own pieces alone: the last picture's others,
// back in the pool, are off the table.
TEST_P(TwistedStoriesTest, ALevelOfFewerPiecesShowsNoneOfTheLastPicturesOthers) {
    auto& game = OpenTwisted(DifficultyType::Medium);
    engine::SceneObject& table = *game.Puzzle()._puzzleGenerator->piecesPoolContainer;
    difficulty->controller->difficulty = DifficultyType::Easy;
    Play(1);
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
    const auto& pieces = CurrentGameAs<TwistedStoriesGame>().Puzzle().Pieces();
    ASSERT_LT(pieces.size(), 9u);
    std::set<const puzzle::BasePuzzlePiece*> dealt;
    for (const auto& piece : pieces) dealt.insert(piece.TryGet());
    int shown = 0;
    for (const auto& child : table.Children()) {
        auto* piece = child->GetComponent<puzzle::BasePuzzlePiece>();
        if (!piece || !child->ActiveInHierarchy()) continue;
        ++shown;
        EXPECT_TRUE(dealt.contains(piece)) << child->Name() << " of the last picture is still on the table";
    }
    EXPECT_EQ(shown, static_cast<int>(pieces.size()));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TwistedStories, TwistedStoriesTest,
                         ::testing::Values(twisted_stories::testing::TwistedStories()));

// The rotating picture with the scene's sound groups, so that what it says can be heard.
GameUnderTest TwistedStoriesHeard() { return WithSoundGroups(twisted_stories::testing::TwistedStories()); }

// Listens to the voice lines of the game as they start, on a silent sound system.
class TwistedStoriesVoiceTest : public TwistedStoriesTest {
protected:
    using Line = twisted_stories::TwistedStoriesAudioEnum;

    void SetUp() override {
        TwistedStoriesTest::SetUp();
        sound.emplace(*runtime, engine::AudioOutput::Silent);
    }
    void TearDown() override {
        scenes.reset();
        sound.reset();
        TwistedStoriesTest::TearDown();
    }
    // Frames until `done`, noting each line that starts; false after `seconds`.
    bool ListenUntil(const std::function<bool()>& done, float seconds) {
        return RunUntil(
            [&] {
                Listen();
                return done();
            },
            seconds);
    }
    void Listen() {
        auto& audio = sceneSystem->Parts().Audio;
        if (!audio) return;
        std::set<Line> now;
        for (Line line : {Line::Spin_a_piece_of_puzzle, Line::Amazing_lets_do_another_one,
                          Line::Fantastic_i_got_another_one_for_you, Line::Fantastik_you_are_doing_greate})
            if (audio->IsSoundPlaying(line, services::audio::AudioGroupType::Voice, Language::English))
                now.insert(line);
        for (Line line : now)
            if (!speaking.contains(line)) heard.push_back({line, runtime->Time().frame});
        speaking = std::move(now);
    }
    size_t Count(Line line) const {
        return static_cast<size_t>(
            std::count_if(heard.begin(), heard.end(), [&](const auto& said) { return said.first == line; }));
    }
    void PlayListening(int levels) {
        auto player = GetParam().MakePlayer();
        for (int won = 0; won < levels; ++won) {
            ASSERT_TRUE(ListenUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
            int completedBefore = counters->completedLevels;
            auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
            ASSERT_TRUE(ListenUntil([&] { return counters->completedLevels > completedBefore; }, 60))
                << "level " << won + 1 << " was not won";
        }
    }

    std::optional<engine::AudioSystem> sound;
    std::set<Line> speaking;
    std::vector<std::pair<Line, int64_t>> heard;
};

// The task is said on the first level of a session only, a moment after the pieces turned away.
TEST_P(TwistedStoriesVoiceTest, TheTaskIsSaidOnTheFirstLevelOnlyAfterTheShuffle) {
    auto& game = OpenTwisted(DifficultyType::Easy);
    ASSERT_TRUE(ListenUntil([&] { return game.IsBoardInteractive(); }, 10));
    const int64_t shuffled = runtime->Time().frame;
    EXPECT_TRUE(heard.empty());
    ASSERT_TRUE(ListenUntil([&] { return Count(Line::Spin_a_piece_of_puzzle) == 1; }, 3)) << "the task was not said";
    const float delay = static_cast<float>(heard.front().second - shuffled) * FrameSeconds;
    EXPECT_NEAR(delay, 1.25f, 2.5f * FrameSeconds);
    PlayListening(1);
    ASSERT_TRUE(ListenUntil(
        [&] {
            auto* next = dynamic_cast<TwistedStoriesGame*>(CurrentGame());
            return next && next->IsLevelStarted() && next->IsBoardInteractive();
        },
        20));
    ListenUntil([] { return false; }, 3);
    EXPECT_EQ(Count(Line::Spin_a_piece_of_puzzle), 1u) << "the next level is not the first of the session";
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Each won level ends with a praise line; none comes again before all three were said.
TEST_P(TwistedStoriesVoiceTest, ThePraiseLinesComeInTurnWithoutRepeatUntilAllThreeWereSaid) {
    OpenTwisted(DifficultyType::Easy);
    PlayListening(6);
    std::vector<Line> praise;
    for (const auto& [line, frame] : heard)
        if (line != Line::Spin_a_piece_of_puzzle) praise.push_back(line);
    ASSERT_EQ(praise.size(), 6u);
    EXPECT_EQ(std::set<Line>(praise.begin(), praise.begin() + 3).size(), 3u);
    EXPECT_EQ(std::set<Line>(praise.begin() + 3, praise.end()).size(), 3u);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TwistedStories, TwistedStoriesVoiceTest, ::testing::Values(TwistedStoriesHeard()));

}  // namespace
}  // namespace games::testing
