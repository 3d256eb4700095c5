// The letter tracing games, of capitals and of capitals and small letters told as Tibo's portal
// story, played through the framework's playthrough with each game's own entry of the game tables:
// won by touch from the first-launch demonstration on, and left at random moments. Then the portal
// story over a whole round of its star bar.

#include "cmake/build_tree.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene_render/sprite_renderer.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/analytics/game_analytics_keys.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/common/tests/tracing_playthrough.hpp"
#include "games/tracing/trace_letters/module.hpp"
#include "games/tracing/trace_letters/trace_letters_game_variation.hpp"
#include "games/tracing/trace_letters/trace_letters_scene.hpp"

#include <algorithm>

namespace games::tracing::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTraceLettersTypes}, &TraceLettersScene::ClipSource,
    {&engine::TableOfEnum<TraceSymbolsAudioEnum>(), &engine::TableOfEnum<TraceLettersVoiceEnum>()});

games::testing::GameUnderTest TraceLetters(GameType type) {
    return WithStrokeTasks(
        games::testing::UnderTestFromPack(&RegisterTraceLetters, type, PELLO_CONTENT_DIR),
        [](Game& game) -> ShapeSystemBase& { return dynamic_cast<TracingGame&>(game).TracedShapes(); });
}

using games::testing::GamePlaythroughTest;
using games::testing::GameWrongMovesTest;
INSTANTIATE_TEST_SUITE_P(TraceLetters, GamePlaythroughTest,
                         ::testing::Values(TraceLetters(GameType::TraceLetters),
                                           TraceLetters(GameType::TraceLettersWithSmallCase)));
INSTANTIATE_TEST_SUITE_P(TraceLetters, GameWrongMovesTest,
                         ::testing::Values(TraceLetters(GameType::TraceLetters),
                                           TraceLetters(GameType::TraceLettersWithSmallCase)));
INSTANTIATE_TEST_SUITE_P(TraceLetters, TracingMistakeTest,
                         ::testing::Values(TraceLetters(GameType::TraceLetters),
                                           TraceLetters(GameType::TraceLettersWithSmallCase)));

// The frame that builds the next level's letters sends their reveal layers and nothing of their
// masks, which were read ahead and sent while the transition covered the screen.
using MaskReadAheadTest = GamePlaythroughTest;
TEST_P(MaskReadAheadTest, TheFrameThatBuildsTheNextLevelsLettersSendsNoneOfTheirMasks) {
    Open(DifficultyType::Easy);
    auto player = GetParam().MakePlayer();
    auto& game = dynamic_cast<TracingGame&>(*CurrentGame());
    for (int level = 1; level <= 2; ++level) {
        engine::Handle<ShapeView> last(game.TracedShapes().CurrentShape());
        int completed = counters->completedLevels;
        auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
        ASSERT_TRUE(RunUntil([&] { return counters->completedLevels > completed; })) << "level " << level;
        int frames = 0;
        for (; frames < 60 * 30; ++frames) {
            uint64_t sends = engine::Texture::Sends();
            Frames(1);
            auto* shape = game.TracedShapes().CurrentShape();
            if (!shape || shape == last.TryGet()) continue;
            size_t letters = game.TracedShapes().ShapeHolder->GetComponentsInChildren<ShapeView>(true).size();
            EXPECT_LE(engine::Texture::Sends() - sends, letters) << "level " << level + 1;
            break;
        }
        ASSERT_LT(frames, 60 * 30) << "level " << level + 1 << " built no letters";
        ASSERT_TRUE(RunUntil([&] { return task.IsDone() && CurrentGame()->IsLevelStarted(); }, 30));
    }
    EXPECT_EQ(errors, std::vector<std::string>{});
}
INSTANTIATE_TEST_SUITE_P(TraceLetters, MaskReadAheadTest,
                         ::testing::Values(TraceLetters(GameType::TraceLetters),
                                           TraceLetters(GameType::TraceLettersWithSmallCase)));

class PortalStoryTest : public GamePlaythroughTest {
protected:
    TraceLettersGameVariation& Portal() const { return CurrentGameAs<TraceLettersGameVariation>(); }
    static std::string Playing(engine::SkeletonAnimation& skeleton) {
        auto* entry = skeleton.State().Current(0);
        return entry ? entry->AnimationName() : std::string();
    }
    // The stars that each "level_ended" carried.
    std::vector<int64_t> EndedProgress() const {
        std::vector<int64_t> progress;
        for (const auto& event : sender->events)
            if (event.name == GameAnalyticsKeys::LevelEndedKey)
                if (const auto* value = event.parameters.Find("progress"))
                    progress.push_back(std::get<int64_t>(*value));
        return progress;
    }
};

// What a level showed as it started, before the child traced.
struct LevelStart {
    int stars;
    std::string tibo;
    glm::vec3 tiboAt;
    std::string portalSkin;
    EnvironmentType environment;
    // The pictures its background showed.
    std::vector<engine::Handle<engine::Texture>> background;
};

TEST_P(PortalStoryTest, ALevelAStarUntilTheBarIsFullThenTiboLeavesAndANewPortalBringsHimToANewScenery) {
    Open(DifficultyType::Easy);
    std::vector<LevelStart> starts;
    std::vector<std::string> departures;
    auto player = GetParam().MakePlayer();
    for (int level = 0; level < 4; ++level) {
        ASSERT_TRUE(RunUntil([&] { return CurrentGame() && CurrentGame()->IsLevelStarted(); }, 10));
        Frames(2);
        auto& game = Portal();
        std::vector<engine::Handle<engine::Texture>> background;
        if (auto* shown = game.CurrentBackground())
            for (auto* sprite : shown->GetComponentsInChildren<engine::SpriteRenderer>(true))
                if (sprite->sprite) background.emplace_back(sprite->sprite->SourceTexture().Raw());
        starts.push_back({game.StarBar().CollectedStarsCount(), Playing(game.Tibo()),
                          game.Tibo().GetTransform().Position(), game.Portal().GetSkeleton().Skin().name,
                          game.CurrentEnvironment(), std::move(background)});
        int completed = counters->completedLevels;
        auto task = player->WinLevelAsync(touches, sceneSystem->CurrentGame());
        // Once the last star is in, the portal opens for Tibo to leave.
        bool departed = false;
        ASSERT_TRUE(RunUntil([&] {
            if (!departed && Playing(game.Portal()) == "Portal_open" && game.StarBar().AllStarsFilled()) {
                departed = true;
                departures.push_back(game.Portal().GetSkeleton().Skin().name);
                EXPECT_LT(game.Portal().GetTransform().LocalScale().x, 0) << "the leaving portal faces left";
            }
            return counters->completedLevels > completed;
        })) << "level "
            << level + 1;
        RunUntil([&] { return task.IsDone(); }, 5);
    }

    ASSERT_EQ(starts.size(), 4u);
    // The first level of the session: Tibo says hello in the middle, the bar still empty.
    EXPECT_EQ(starts[0].stars, 0);
    EXPECT_EQ(starts[0].tibo, "Tibo_stuck_intro");
    EXPECT_NEAR(glm::length(glm::vec2(starts[0].tiboAt)), 0, 1e-3f);
    // Levels that start with stars in the bar tell no story: Tibo went off by the corner.
    for (int level : {1, 2}) {
        EXPECT_EQ(starts[level].stars, level);
        EXPECT_EQ(starts[level].tibo, "Tibo_walk") << level;
        EXPECT_GT(starts[level].tiboAt.x, 8.9f) << "beyond the widest screen's edge";
        EXPECT_EQ(starts[level].environment, starts[0].environment) << level;
    }
    // The third star filled the bar: the violet portal took Tibo away.
    EXPECT_EQ(departures, std::vector<std::string>{"violet"});
    // Behind the transition the bar was emptied; a blue portal brings Tibo into a new scenery.
    EXPECT_EQ(starts[3].stars, 0);
    EXPECT_EQ(starts[3].portalSkin, "blue");
    EXPECT_NE(starts[3].environment, starts[0].environment);
    // The new scenery is read with its level: the last one's pictures that it does not show went
    // under the transition.
    ASSERT_FALSE(starts[0].background.empty());
    for (const auto& texture : starts[0].background)
        if (std::find(starts[3].background.begin(), starts[3].background.end(), texture) == starts[3].background.end())
            EXPECT_FALSE(texture) << "a picture of the last scenery is still held";
    EXPECT_EQ(EndedProgress(), (std::vector<int64_t>{1, 2, 3, 1}));
    EXPECT_EQ(errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(TraceLetters, PortalStoryTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&RegisterTraceLetters,
                                                                             GameType::TraceLettersWithSmallCase,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::tracing::testing
