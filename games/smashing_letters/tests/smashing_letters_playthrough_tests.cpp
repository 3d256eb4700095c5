// Smashing letters played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch at each difficulty from the first-launch tutorial on, and left at
// random moments; then the shipped buildings and the game's own moments.

#include "core/scene_tools/scene_content.hpp"
#include "engine/content/content_assets.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/scene_manager.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/smashing_letters/module.hpp"
#include "games/smashing_letters/smashing_letters_game.hpp"
#include "games/smashing_letters/smashing_letters_player.hpp"
#include "games/smashing_letters/smashing_letters_scene.hpp"

#include <algorithm>
#include <set>
#include <vector>

namespace games::smashing_letters::testing {
namespace {

auto* const Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &SmashingLettersScene::ClipSource,
    {&engine::TableOfEnum<SmashingLettersAudioEnum>(), &engine::TableOfEnum<SmashingLettersLetterVoice>()});

}  // namespace

static games::testing::GameUnderTest SmashingLetters() {
    auto game = games::testing::UnderTestFromPack(&Register, GameType::SmashingLetters, PELLO_CONTENT_DIR);
    // A level smashes each block with the asked letter its building was raised with, one right move
    // each.
    game.TasksGiven = [](Game& game) { return dynamic_cast<SmashingLettersGame&>(game).Part().RightBlocks(); };
    return game;
}

namespace {

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(SmashingLetters, GamePlaythroughTest, ::testing::Values(SmashingLetters()));
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(SmashingLetters, GameWrongMovesTest, ::testing::Values(SmashingLetters()));

// Every difficulty has a building of three rows, one asked letter to a row.
TEST(SmashingLettersContent, EveryDifficultyHasABuildingOfThreeRows) {
    auto storage = Content->Asset<BuildingDataStorage>("smashing_letters_buildings");
    ASSERT_TRUE(storage);
    for (DifficultyType difficulty : {DifficultyType::Easy, DifficultyType::Medium, DifficultyType::Hard}) {
        const auto& building = storage->GetBuildingData(difficulty);
        EXPECT_EQ(building.RightBlocksAmount, 3) << engine::EnumName(difficulty);
    }
}

}  // namespace
}  // namespace games::smashing_letters::testing

namespace games::testing {
namespace {

using smashing_letters::BlockDataHolder;
using smashing_letters::SmashingLettersGame;
using smashing_letters::SmashingLettersPlayer;

// The points the game reports for the difficulty, counted.
struct Rates {
    int correct = 0;
    int mistakes = 0;
};

void Count(SmashingLettersGame& game, const std::shared_ptr<Rates>& rates) {
    game.RatePointReached().Add([rates](RateType rate) {
        if (rate == RateType::DoCorrect) ++rates->correct;
        if (rate == RateType::DoMistake) ++rates->mistakes;
    });
}

// The first launch: the crane arrives, the tutorial dims the building and the crane smashes one
// asked letter while the child's input is locked; the ball and every row show the asked letter
// once, never in one column.
TEST_P(GamePlaythroughTest, SmashingLettersTutorialSmashesOneAskedLetterWhileInputIsLocked) {
    Open(DifficultyType::Hard);
    auto& game = CurrentGameAs<SmashingLettersGame>();
    auto& part = game.Part();
    EXPECT_EQ(game.LevelId(), "a_English");
    EXPECT_EQ(part.Crane().BallText(), "a");
    std::map<float, std::vector<int>> rows;
    auto blocks = part.Blocks();
    ASSERT_EQ(blocks.size(), 15u);
    for (auto* block : blocks) {
        EXPECT_EQ(block->Character().size(), 1u);
        int column = static_cast<int>(std::lround((block->GetTransform().Position().x + 3.74f) / 1.02f));
        if (block->Character() == "a") rows[block->GetTransform().Position().y].push_back(column);
    }
    ASSERT_EQ(rows.size(), 3u);
    std::set<int> columns;
    for (const auto& [height, placed] : rows) {
        EXPECT_EQ(placed.size(), 1u);
        columns.insert(placed.front());
    }
    EXPECT_GT(columns.size(), 1u);

    auto rates = std::make_shared<Rates>();
    Count(game, rates);
    int shownFrames = 0, unlockedFrames = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (game.Hints().IsShowing(smashing_letters::SmashingGamePart::TutorialHint)) {
                ++shownFrames;
                if (!game.Input().IsLock()) ++unlockedFrames;
            }
            return part.RightBlocksLeft() == 2;
        },
        60));
    EXPECT_GT(shownFrames, 60);
    EXPECT_EQ(unlockedFrames, 0);
    EXPECT_EQ(rates->correct, 1);
    EXPECT_EQ(rates->mistakes, 0);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A wrong block: its letter, one mistake, the head-shake, and the crane free again; a tap while
// the crane is busy is ignored.
TEST_P(GamePlaythroughTest, SmashingLettersWrongBlockIsOneMistakeAndTheCraneIsFreeAfter) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SmashingLettersGame>();
    auto& part = game.Part();
    ASSERT_TRUE(RunUntil([&] { return part.TakesTaps() && part.RightBlocksLeft() == 2; }, 60));
    auto rates = std::make_shared<Rates>();
    Count(game, rates);
    engine::Handle<BlockDataHolder> wrong;
    for (auto* block : part.Blocks())
        if (block->Character() != part.AskedLetter()) wrong = block;
    ASSERT_TRUE(wrong);
    auto tap = touches->TapAsync(wrong->GetTransform().Position());
    ASSERT_TRUE(RunUntil([&] { return part.Crane().IsBusy(); }, 2));
    auto again = touches->TapAsync(wrong->GetTransform().Position());
    ASSERT_TRUE(RunUntil([&] { return !part.Crane().IsBusy(); }, 10));
    EXPECT_EQ(rates->mistakes, 1);
    EXPECT_EQ(rates->correct, 0);
    EXPECT_TRUE(wrong.IsAlive());
    EXPECT_EQ(part.RightBlocksLeft(), 2);
    Play(1);
    EXPECT_EQ(rates->correct, 2);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The bar fills by one for each smashed block, in a second; once the last asked letter is smashed
// the other letters are hidden, the building collapses under smoke and rubble, and the next level
// asks the next letter with an empty bar.
TEST_P(GamePlaythroughTest, SmashingLettersBarFillsPerBlockAndTheNextLevelAsksTheNextLetter) {
    Open(DifficultyType::Medium);
    auto& game = CurrentGameAs<SmashingLettersGame>();
    auto& part = game.Part();
    ASSERT_TRUE(RunUntil([&] { return part.RightBlocksLeft() == 2; }, 60));
    ASSERT_TRUE(RunUntil([&] { return part.ProgressValue() >= 1; }, 1.1f));
    // After the hit the chain carries the ball back under the boom's tip, where it comes to rest.
    auto& crane = part.Crane();
    auto hanging = [&] {
        glm::vec3 tip = crane.ChainHolderPoint().Position();
        glm::vec3 ball = crane.Ball().GetTransform().Position();
        return std::abs(ball.x - tip.x) < 0.25f && std::abs(ball.y - (tip.y - 1.65f)) < 0.25f &&
               glm::length(crane.Ball().Velocity()) < 0.3f;
    };
    EXPECT_TRUE(RunUntil(hanging, 8));
    auto player = engine::New<SmashingLettersPlayer>();
    auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil([&] { return part.RightBlocksLeft() == 0; }, 60));
    // With the last asked letter smashed, the letters left on the building are hidden at once.
    ASSERT_NE(part.Building(), nullptr);
    auto standing = part.Building()->GetComponentsInChildren<BlockDataHolder>();
    ASSERT_FALSE(standing.empty());
    EXPECT_TRUE(
        std::ranges::all_of(standing, [](const BlockDataHolder* block) { return block->CharacterAlpha() <= 0; }));
    EXPECT_FALSE(part.IsSmokeShown());
    EXPECT_TRUE(RunUntil([&] { return part.ProgressValue() >= 3; }, 1.1f));
    EXPECT_TRUE(RunUntil([&] { return part.IsSmokeShown(); }, 3));
    EXPECT_TRUE(RunUntil([&] { return part.IsRubbleShown(); }, 8));
    ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > 0; }, 30));
    ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 20));
    auto& next = CurrentGameAs<SmashingLettersGame>();
    EXPECT_EQ(next.LevelId(), "b_English");
    EXPECT_EQ(next.Part().ProgressValue(), 0);
    EXPECT_FALSE(next.Part().IsRubbleShown());
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// A block beyond the chain's reach: the crane drives closer by the excess in a second, smashes
// it and backs up to its standing place, taking no tap meanwhile.
TEST_P(GamePlaythroughTest, SmashingLettersCraneDrivesCloserForABlockOutOfReachAndBacksUp) {
    Open(DifficultyType::Easy);
    auto& game = CurrentGameAs<SmashingLettersGame>();
    auto& part = game.Part();
    auto& crane = part.Crane();
    ASSERT_TRUE(RunUntil([&] { return part.TakesTaps() && part.RightBlocksLeft() == 2; }, 60));
    float standing = crane.Body().Position().x;
    glm::vec3 tip = crane.ChainHolderPoint().Position();
    engine::Handle<BlockDataHolder> far = part.TargetBlock();
    ASSERT_TRUE(far);
    glm::vec3 away = tip + 7.3f * glm::normalize(glm::vec3(-5, -2, 0) - tip);
    far->GetTransform().SetPosition(away);
    foundation::FrameTaskExtensions::Run(touches->TapAsync(away));
    ASSERT_TRUE(RunUntil([&] { return crane.IsSmashAnimationPlaying(); }, 10));
    EXPECT_TRUE(crane.IsChangedPosition());
    EXPECT_NEAR(crane.Body().Position().x, standing - 0.5f, 0.02f);
    EXPECT_FALSE(part.TakesTaps());
    ASSERT_TRUE(RunUntil([&] { return part.RightBlocksLeft() == 1; }, 5));
    EXPECT_TRUE(crane.IsBusy());
    ASSERT_TRUE(RunUntil([&] { return !crane.IsBusy(); }, 1.6f));
    EXPECT_NEAR(crane.Body().Position().x, standing, 1e-3f);
    EXPECT_FALSE(crane.IsChangedPosition());
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// While the crane drives in, closer to a far block and away, its chain stays joined: each link
// hangs where the one above it holds it, to within about what the crane drives in a frame that
// has no physics step (0.14 at its fastest). A swing pulls the ball out along the chain; the
// frames soon after one are left out.
TEST_P(GamePlaythroughTest, SmashingLettersChainStaysJoinedWhileTheCraneDrives) {
    constexpr float MostGap = 0.2f;
    constexpr float SettleSeconds = 2;
    auto widestGap = [] {
        float widest = 0;
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (auto* hinge : scene.FindObjectsOfType<engine::HingeJoint2D>()) {
            auto* parent = hinge->Owner().Parent();
            if (!hinge->connectedBody || !parent || parent->Name() != "Chain") continue;
            glm::vec3 held = hinge->GetTransform().TransformPoint({hinge->anchor, 0});
            glm::vec3 holding = hinge->connectedBody->GetTransform().TransformPoint({hinge->connectedAnchor, 0});
            widest = std::max(widest, glm::distance(glm::vec2(held), glm::vec2(holding)));
        }
        return widest;
    };
    Open(DifficultyType::Easy);
    auto& part = CurrentGameAs<SmashingLettersGame>().Part();
    auto& crane = part.Crane();
    auto sinceHit = std::make_shared<float>(SettleSeconds);
    crane.BallHitBlock.Add([sinceHit] { *sinceHit = 0; });
    float widest = 0;
    int drivingFrames = 0;
    glm::vec3 was = crane.Body().Position();
    auto watch = [&] {
        *sinceHit += FrameSeconds;
        glm::vec3 at = crane.Body().Position();
        if (glm::distance(at, was) > 1e-4f && *sinceHit >= SettleSeconds) {
            widest = std::max(widest, widestGap());
            ++drivingFrames;
        }
        was = at;
    };
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return part.TakesTaps() && part.RightBlocksLeft() == 2;
        },
        60));
    engine::Handle<BlockDataHolder> far = part.TargetBlock();
    ASSERT_TRUE(far);
    glm::vec3 tip = crane.ChainHolderPoint().Position();
    glm::vec3 away = tip + 7.3f * glm::normalize(glm::vec3(-5, -2, 0) - tip);
    far->GetTransform().SetPosition(away);
    foundation::FrameTaskExtensions::Run(touches->TapAsync(away));
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return part.RightBlocksLeft() == 1 && !crane.IsBusy();
        },
        20));
    auto player = engine::New<SmashingLettersPlayer>();
    auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return counters->completedLevels > 0;
        },
        60));
    // Driving in, driving closer and driving away: several seconds of driving.
    EXPECT_GT(drivingFrames, 200);
    EXPECT_LT(widest, MostGap);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// The chain a child sees is whole in every frame of a level, through every swing: its drawn
// links run from the boom's tip to the ball's rim, none further from the next than a link is
// long, however far the ball is carried from the tip.
TEST_P(GamePlaythroughTest, SmashingLettersDrawnChainIsWholeThroughEverySwing) {
    constexpr float LinkLength = 0.42f;
    constexpr float BallRadius = 0.45f;
    Open(DifficultyType::Easy);
    auto& part = CurrentGameAs<SmashingLettersGame>().Part();
    auto& crane = part.Crane();
    auto& pack = core::scene_tools::SceneContent::Pack();
    const auto link = pack.FindPicture("smashing_letters_chain_link");
    ASSERT_TRUE(link);
    float widest = 0;
    float farthest = 0;
    int frames = 0;
    auto watch = [&] {
        const auto& ball = crane.Ball();
        if (!ball.Owner().ActiveInHierarchy()) return;
        const glm::vec2 tip(crane.ChainHolderPoint().Position());
        const glm::vec2 centre(ball.GetTransform().Position());
        std::vector<glm::vec2> links;
        auto& scene = engine::SceneManager::Current().ActiveScene();
        for (auto* sprite : scene.FindObjectsOfType<engine::SpriteRenderer>())
            if (sprite->Owner().ActiveInHierarchy() && sprite->Resolve(&pack).Raw() == link.Raw())
                links.emplace_back(sprite->GetTransform().Position());
        if (links.empty()) return;
        std::ranges::sort(links, {}, [&](glm::vec2 at) { return glm::distance(at, tip); });
        float gap = glm::distance(tip, links.front());
        for (size_t i = 1; i < links.size(); ++i) gap = std::max(gap, glm::distance(links[i - 1], links[i]));
        gap = std::max(gap, glm::distance(links.back(), centre) - BallRadius);
        widest = std::max(widest, gap);
        farthest = std::max(farthest, glm::distance(tip, centre));
        ++frames;
    };
    auto player = engine::New<SmashingLettersPlayer>();
    auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
    ASSERT_TRUE(RunUntil(
        [&] {
            watch();
            return counters->completedLevels > 0;
        },
        90));
    EXPECT_GT(frames, 200);
    // The swings carried the ball several chain lengths from the tip.
    EXPECT_GT(farthest, 3.0f);
    EXPECT_LE(widest, LinkLength);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

// Without hint settings no tutorial answers the crane's arrival: the child's taps are taken
// and the level is won.
class SmashingLettersWithoutHints : public GamePlaythroughTest {};

TEST_P(SmashingLettersWithoutHints, TheLevelIsPlayedWhenNoHintAnswersTheArrival) {
    Open(DifficultyType::Easy);
    Play(1);
    EXPECT_EQ(errors, std::vector<std::string>{});
}

GameUnderTest WithoutHints() {
    auto game = smashing_letters::testing::SmashingLetters();
    game.Helpers = std::nullopt;
    return game;
}

INSTANTIATE_TEST_SUITE_P(SmashingLetters, SmashingLettersWithoutHints, ::testing::Values(WithoutHints()));

}  // namespace
}  // namespace games::testing
