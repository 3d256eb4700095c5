// The magical drawing game played through the framework's playthrough, with the game's own entry of
// the game tables: won by touch from the first-launch tutorial on, and left at random moments.

#include "games/elements/effects/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"
#include "games/tracing/magical_drawing/magical_drawing_scene.hpp"
#include "games/tracing/magical_drawing/module.hpp"

namespace games::tracing::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&effects::RegisterTypes, &RegisterMagicalDrawingTypes}, &MagicalDrawingScene::ClipSource,
    {&engine::TableOfEnum<MagicalDrawingAudioEnum>(), &engine::TableOfEnum<ShapeObject>()});

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(MagicalDrawing, GamePlaythroughTest,
                         ::testing::Values(games::testing::UnderTestFromPack(&RegisterMagicalDrawing,
                                                                             GameType::MagicalDrawing,
                                                                             PELLO_CONTENT_DIR)));

}  // namespace
}  // namespace games::tracing::testing
