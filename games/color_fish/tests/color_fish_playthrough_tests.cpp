// Colour fish played through the framework's playthrough, with the game's own entry of the game
// tables: won by touch from the first-launch tutorial on, and left at random moments; then the
// tutorial, wrong fish, the hints and the colours.

#include "games/color_fish/color_fish_player.hpp"
#include "games/color_fish/color_fish_scene.hpp"
#include "games/color_fish/module.hpp"
#include "games/elements/effects/module.hpp"
#include "games/elements/fun/module.hpp"
#include "games/framework/testing/game_playthrough_test.hpp"
#include "games/framework/testing/game_test_content.hpp"

namespace games::color_fish::testing {
namespace {

const auto* Content = games::testing::GameTestContent::AddForGame(
    PELLO_CONTENT_DIR, {&fun::RegisterTypes, &effects::RegisterTypes, &RegisterTypes}, &ColorFishScene::ClipSource,
    {&engine::TableOfEnum<ColorFishAudioEnum>(), &engine::TableOfEnum<core::audio::ColorsAudioEnum>()});

// The app's game scenes carry the tutorials' dimming overlay, which the tutorial dims the sea
// with; every test's world starts without the template's extra parts.
class SceneParts final : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { effects::RegisterGameSceneParts(); }
};
const bool Listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new SceneParts);
    return true;
}();

games::testing::GameUnderTest ColorFish() {
    return games::testing::UnderTestFromPack(&Register, GameType::ColorFish, PELLO_CONTENT_DIR);
}

using games::testing::GamePlaythroughTest;
INSTANTIATE_TEST_SUITE_P(ColorFish, GamePlaythroughTest, ::testing::Values(ColorFish()));

}  // namespace
}  // namespace games::color_fish::testing
