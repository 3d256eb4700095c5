// Spaceship counting played through the framework's playthrough, with the game's own entry of the
// game tables: won by touch from the first-launch tutorial on, and left at random moments; then
// the behaviours that need its scene.

#include "engine/scene/scene_object.hpp"
#include "games/elements/effects/module.hpp"
#include "games/framework/symbols_audio.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/spaceship_counting/module.hpp"
#include "games/spaceship_counting/spaceship_counting_game.hpp"
#include "games/spaceship_counting/spaceship_counting_scene.hpp"

namespace games::spaceship_counting::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterTypes}, &SpaceshipCountingScene::ClipSource,
    {&engine::TableOfEnum<SpaceshipCountingAudioEnum>(), &engine::TableOfEnum<NumbersAudioEnum>()});

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(SpaceshipCounting, GamePlaythroughTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&Register, GameType::SpaceshipCounting,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::spaceship_counting::testing
